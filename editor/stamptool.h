// SPDX-License-Identifier: MIT
#pragma once

// Stamps the symbol chosen in the symbols panel: a click places it at the
// hex's centre, Shift+click at the pointer itself. [ and ] turn the next
// stamp, Shift+[ and Shift+] make it smaller and larger; it is shown under
// the pointer as it will be placed. The stamps go to the active symbol
// layer (one is added on top when the map has none).

#include "edittool.h"
#include "hexmap/symbolset.h"

namespace HexMap::Editor {

class StampTool : public EditTool
{
    Q_OBJECT

public:
    explicit StampTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;
    std::optional<LayerKind> layerKind() const override { return LayerKind::Symbols; }
    QIcon icon() const override;

    double rotation() const { return m_rotation; }
    double scale() const { return m_scale; }

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void applyAt(QPoint hex) override;
    bool takeKey(const QKeyEvent &event) override;
    void paintOverlay(QPainter &painter) const override;
    void deactivate() override;

private:
    SymbolSet set(const QString &id) const;
    void stamp(const MapPosition &position);
    void turn(double degrees);
    void grow(double factor);

    double m_rotation = 0;
    double m_scale = 1;
    // Where the next stamp would go, in layout units; none off the map.
    bool m_hovering = false;
    QPointF m_hover;
};

} // namespace HexMap::Editor
