// SPDX-License-Identifier: MIT
#pragma once

// The status bar: the hex under the pointer and what it holds, the tool's
// read-out (distance, path cost), the keyboard's current hex and what Space
// would do there, the zoom and the map's size. The map's accessible
// description says the same of the current hex.

#include <QStatusBar>

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace HexMap {
class Map;
}

namespace HexMap::Editor {

class EditorContext;

class HexStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit HexStatusBar(EditorContext *context, QWidget *parent = nullptr);

    QString hexText() const;
    QString toolText() const;
    QString keyText() const;
    QString zoomText() const;
    QString sizeText() const;

    /// A zoom as the status bar writes it, in percent without the sign.
    static QString zoomPercent(qreal zoom);
    /// What a hex holds, in words.
    static QString describeCell(const Map &map, QPoint columnRow);

private:
    void showHex(QPoint columnRow);
    void showZoom(qreal zoom);
    void showSize();
    void showKeyStatus();

    EditorContext *m_context;
    QLabel *m_hex;
    QLabel *m_tool;
    QLabel *m_key;
    QLabel *m_zoom;
    QLabel *m_size;
    QPoint m_hovered;
};

} // namespace HexMap::Editor
