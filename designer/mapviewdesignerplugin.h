// SPDX-License-Identifier: MIT
#pragma once

// MapView in Qt Designer's widget box. A view placed in a form shows no
// document until the program gives it one (setDocument).

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class MapViewDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit MapViewDesignerPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QString domXml() const override;
    QWidget *createWidget(QWidget *parent) override;
};
