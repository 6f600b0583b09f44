// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

// Declares a window that turns a map view's hover, click and zoom signals into status text and
// painted hexes; its members are pointers, so forward declarations are enough here.
QT_BEGIN_NAMESPACE
class QComboBox;
class QLabel;
QT_END_NAMESPACE

namespace HexMap {
class MapDocument;
class MapView;
} // namespace HexMap

class MapWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MapWindow(QWidget *parent = nullptr);

private slots:
    void showHex(QPoint columnRow);
    void paintHex(QPoint columnRow, Qt::MouseButton button);
    void showZoom(qreal zoom);

private:
    void createToolBar();

    HexMap::MapDocument *m_document;
    HexMap::MapView *m_view;
    QComboBox *m_brush;
    QLabel *m_zoomLabel;
};
