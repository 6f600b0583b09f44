// SPDX-License-Identifier: MIT
#include "hexstatusbar.h"

#include <QLabel>
#include <QLocale>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/labelformat.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Keeps five labels in step with the editor by listening to the canvas, the context and the
// document. Signals lead to the show methods, which read the map afresh and rewrite one label
// each; the tool's message goes straight into its own. The hex last hovered is remembered, so that
// a change to the map can refresh its text without the pointer moving. The keyboard status also
// feeds the canvas's accessible description.
HexStatusBar::HexStatusBar(EditorContext *context, QWidget *parent)
    : QStatusBar(parent),
      m_context(context),
      m_hex(new QLabel(this)),
      m_tool(new QLabel(this)),
      m_key(new QLabel(this)),
      m_zoom(new QLabel(this)),
      m_size(new QLabel(this))
{
    m_hex->setObjectName(QStringLiteral("hexStatus"));
    m_tool->setObjectName(QStringLiteral("toolStatus"));
    m_key->setObjectName(QStringLiteral("keyStatus"));
    m_zoom->setObjectName(QStringLiteral("zoomStatus"));
    m_size->setObjectName(QStringLiteral("sizeStatus"));
    m_hex->setMinimumWidth(260);
    addWidget(m_hex, 2);
    addWidget(m_tool, 2);
    addWidget(m_key, 2);
    // Permanent widgets sit at the right and stay visible while a temporary status message covers
    // the others.
    addPermanentWidget(m_zoom);
    addPermanentWidget(m_size);

    EditorCanvas *canvas = context->canvas();
    connect(canvas, &MapView::hexHovered, this, &HexStatusBar::showHex);
    connect(canvas, &MapView::zoomChanged, this, &HexStatusBar::showZoom);
    connect(context, &EditorContext::toolMessage, m_tool, &QLabel::setText);
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & MapChange::Shape)
            showSize();
        // The pointer may rest on a hex while it is edited by key, undo or a stroke, and no new
        // hover signal comes then. A change to hex 5, 5 leaves the text for a pointer on 2, 3
        // alone.
        if (!m_hovered.isNull() && (change.touchesWholeMap() || change.hexes.contains(m_hovered)))
            showHex(m_hovered);
        // What Space would do depends on the current hex alone (a side is
        // in the hexes of both its sides); a stroke elsewhere leaves it.
        const QPoint current = m_context->canvas()->currentHex();
        // With no current hex there is nothing to compare with, so the status is rebuilt on every
        // change.
        if (change.touchesWholeMap() || current.isNull() || change.hexes.contains(current))
            showKeyStatus();
    });
    connect(canvas, &EditorCanvas::keyStatusChanged, this, &HexStatusBar::showKeyStatus);
    connect(canvas, &MapView::selectionChanged, this, &HexStatusBar::showKeyStatus);
    connect(context, &EditorContext::terrainChanged, this, &HexStatusBar::showKeyStatus);
    // The connections only report later changes, so the starting values are filled in by hand. The
    // tool's label stays empty until its first message.
    showKeyStatus();
    showHex(QPoint());
    showZoom(canvas->zoom());
    showSize();
}

QString HexStatusBar::zoomPercent(qreal zoom)
{
    // Whole percents from 10% up; below, two figures, so that a large map
    // fitted at 0.7% does not read "1%". In the user's way of writing
    // numbers (0,7 in German).
    const QLocale locale;
    const qreal percent = zoom * 100;
    // The branches meet at 10: a zoom of 0.0994 is 9.94 and reads 9.9 with two figures, while
    // 0.0996 is 9.96 and rounds to 10.
    if (percent >= 9.95)
        return locale.toString(qRound(percent));
    return locale.toString(percent, 'g', 2);
}

QString HexStatusBar::hexText() const { return m_hex->text(); }
QString HexStatusBar::toolText() const { return m_tool->text(); }
QString HexStatusBar::keyText() const { return m_key->text(); }
QString HexStatusBar::zoomText() const { return m_zoom->text(); }
QString HexStatusBar::sizeText() const { return m_size->text(); }

// Collects one phrase for each thing set on the hex, in a fixed order, and joins them with commas:
// a labelled hex with a road might read: name "Ford", Hills (cost 2), road. The pointer's label
// and the accessible description share this wording.
QString HexStatusBar::describeCell(const Map &map, QPoint columnRow)
{
    const Cell cell = map.cell(columnRow);
    QStringList parts;
    if (!cell.label.isEmpty())
        parts << tr("name \"%1\"").arg(cell.label);
    if (cell.fill.isValid())
        parts << tr("fill %1").arg(cell.fill.name());
    const QVector<Terrain> terrains = map.terrains();
    // The terrain is an index into the map's list. With three terrains, -1 or 3 adds no phrase
    // instead of reading outside the list.
    if (cell.terrain >= 0 && cell.terrain < terrains.size())
        parts << tr("%1 (cost %2)")
                     .arg(terrains[cell.terrain].name)
                     .arg(terrains[cell.terrain].movementCost);
    // Zero counts as no value, so a hex with nothing else set reads "empty".
    if (cell.value != 0)
        parts << tr("value %1").arg(cell.value);
    if (cell.rivers)
        parts << tr("river");
    if (cell.borders)
        parts << tr("border");
    if (cell.roads)
        parts << tr("road");
    return parts.isEmpty() ? tr("empty") : parts.join(QStringLiteral(", "));
}

void HexStatusBar::showHex(QPoint columnRow)
{
    // Stored before the early return, so that leaving the map clears it and later changes stop
    // refreshing a hex no longer pointed at.
    m_hovered = columnRow;
    if (columnRow.isNull()) {
        m_hex->setText(tr("No hex under the pointer"));
        return;
    }
    const Map &map = m_context->document()->map();
    // The number the map's format gives, kept beside a name typed on the
    // hex (which the map shows instead of it).
    const QString number = formatHexLabel(map.style().labelFormat, columnRow.x(), columnRow.y());
    const QString where = number.isEmpty()
        ? tr("Hex %1, %2").arg(columnRow.x()).arg(columnRow.y())
        : tr("Hex %1, %2 (%3)").arg(columnRow.x()).arg(columnRow.y()).arg(number);
    // Both texts go in with one arg() call: chained calls would take a "%2" typed in a label for a
    // placeholder.
    m_hex->setText(tr("%1: %2").arg(where, describeCell(map, columnRow)));
}

void HexStatusBar::showKeyStatus()
{
    EditorCanvas *canvas = m_context->canvas();
    const QString status = canvas->keyStatus();
    m_key->setText(status);
    // A screen reader hears the hex's name from the view; its number, what
    // it holds and what Space would do come as its description.
    const QPoint current = canvas->currentHex();
    const Map &map = m_context->document()->map();
    // The current hex is checked against the map before its cell is read; without a hex on the
    // map, the description is the status alone.
    if (current.isNull() || !map.contains(current)) {
        canvas->setAccessibleDescription(status);
        return;
    }
    const QString number = formatHexLabel(map.style().labelFormat, current.x(), current.y());
    const QString holds = describeCell(map, current);
    canvas->setAccessibleDescription(
        number.isEmpty() ? tr("%1. %2").arg(holds, status)
                         : tr("Number %1. %2. %3").arg(number, holds, status));
}

void HexStatusBar::showZoom(qreal zoom)
{
    m_zoom->setText(tr("Zoom %1%").arg(zoomPercent(zoom)));
}

void HexStatusBar::showSize()
{
    const Map &map = m_context->document()->map();
    m_size->setText(tr("%1 x %2 hexes").arg(map.columns()).arg(map.rows()));
}

} // namespace HexMap::Editor
