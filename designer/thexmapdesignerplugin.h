// SPDX-License-Identifier: MIT
#pragma once

// Puts THexMap and MapView into Qt Designer's widget box, group "HexMap".
// The plugin's object describes THexMap itself and is also the collection
// of both, so a host that asks for one widget finds the control.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class THexMapDesignerPlugin : public QObject,
                              public QDesignerCustomWidgetInterface,
                              public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface QDesignerCustomWidgetCollectionInterface)

public:
    explicit THexMapDesignerPlugin(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QString domXml() const override;
    QWidget *createWidget(QWidget *parent) override;

private:
    QDesignerCustomWidgetInterface *m_mapView;
};
