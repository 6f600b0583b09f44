// SPDX-License-Identifier: MIT
#include "terraindock.h"

#include <QColorDialog>
#include <QPainter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "editorcontext.h"
#include "hexmap/mapdocument.h"
#include "symbollibrary.h"
#include "terrainartdialog.h"

namespace HexMap::Editor {

namespace {

// Keeps a table of the document's terrains in step with the document and turns edits made in it
// into document changes. Nothing is stored here but the table: each edit copies the terrain list,
// alters one entry and hands the whole list to setTerrains(). The document's changed signal then
// leads back to refresh(), which rebuilds the rows. While it does so m_refreshing is set, so that
// the table's own signals are not taken for edits or for a choice of the user. Row numbers are
// terrain indexes throughout.
enum Column { NameColumn, ColorColumn, CostColumn };

// The terrain's colour with its pattern and symbol over it.
QIcon swatch(const Terrain &terrain, const QVector<SymbolSet> &sets)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(terrain.color);
    QPainter painter(&pixmap);
    // Painted in order, each over the last: colour, pattern, symbol, corner mark. NoBrush means
    // the terrain has no pattern.
    if (terrain.pattern != Qt::NoBrush)
        painter.fillRect(pixmap.rect(), QBrush(terrain.patternColor, terrain.pattern));
    if (!terrain.symbol.isEmpty()) {
        // 14 pixels drawn from (1, 1) leave a rim of one pixel in the 16 pixel swatch, so the
        // terrain's colour still shows round the symbol.
        const QImage symbol = symbolSetOf(sets, terrain.symbol).render(terrain.symbol, QSize(14, 14));
        painter.drawImage(QPoint(1, 1), symbol);
    }
    if (!terrain.images.isEmpty()) {
        // A corner mark: the terrain has pictures.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x20, 0x20, 0x20));
        painter.drawPolygon(QPolygon({QPoint(10, 16), QPoint(16, 16), QPoint(16, 10)}));
    }
    // Painting has to end before the icon takes the pixmap.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

TerrainDock::TerrainDock(EditorContext *context, QWidget *parent)
    : QDockWidget(tr("Terrains"), parent), m_context(context), m_table(new QTableWidget(this))
{
    // QMainWindow's saveState() and restoreState() know a dock by its object name; renaming it
    // would lose a saved place.
    setObjectName(QStringLiteral("terrainDock"));
    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels({tr("Name"), tr("Colour"), tr("Cost")});
    m_table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setToolTip(tr("Double-click a colour to change it; a cost below 0 cannot be "
                           "entered by a path"));

    auto *add = new QPushButton(tr("&Add"), this);
    auto *remove = new QPushButton(tr("Re&move"), this);
    auto *art = new QPushButton(tr("Ar&t..."), this);
    art->setObjectName(QStringLiteral("terrainArt"));
    art->setToolTip(tr("Pictures, a symbol and a pattern drawn in the terrain's hexes"));
    connect(art, &QPushButton::clicked, this, &TerrainDock::editArt);
    connect(add, &QPushButton::clicked, this, &TerrainDock::addTerrain);
    connect(remove, &QPushButton::clicked, this, &TerrainDock::removeTerrain);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(art);
    buttons->addStretch();

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    setWidget(body);

    connect(m_table, &QTableWidget::itemChanged, this, &TerrainDock::itemChanged);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &TerrainDock::cellDoubleClicked);
    // A row the user picks is the terrain the fill tools lay down; one
    // the list picks itself after a change only keeps the brush's terrain.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_refreshing)
            m_context->setTerrain(row);
        else
            m_context->chooseTerrain(row);
    });
    // A click on the row that is already current raises no currentCellChanged, so the click itself
    // has to choose the terrain again.
    connect(m_table, &QTableWidget::cellClicked, this,
            [this](int row) { m_context->chooseTerrain(row); });
    // The parts are bit flags, and one of these three is enough for a rebuild.
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & (MapChange::Terrains | MapChange::Shape | MapChange::Sheet))
            refresh();
    });
    refresh();
}

void TerrainDock::refresh()
{
    // Set before the first change to the table: setItem() and setCurrentCell() below raise
    // itemChanged and currentCellChanged, and unguarded they would write the document back or
    // switch the user's tool.
    m_refreshing = true;
    const QVector<Terrain> terrains = m_context->document()->map().terrains();
    // Read before the row count changes, since dropping rows can move the current cell.
    const int current = m_table->currentRow();
    const QVector<SymbolSet> sets = availableSymbolSets(*m_context->document());
    m_table->setRowCount(terrains.size());
    for (int row = 0; row < terrains.size(); ++row) {
        const Terrain &terrain = terrains[row];
        m_table->setItem(row, NameColumn, new QTableWidgetItem(terrain.name));
        // The swatch says it; the name of the colour is in its tooltip, so
        // the terrain's own name keeps the room.
        auto *color = new QTableWidgetItem(swatch(terrain, sets), QString());
        color->setToolTip(terrain.color.name());
        // Without this a double click would open a text editor in the cell as well as the colour
        // dialog.
        color->setFlags(color->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, ColorColumn, color);
        auto *cost = new QTableWidgetItem;
        // Stored as a number, not as text, so the table's editor is a numeric field and
        // itemChanged() reads a double back.
        cost->setData(Qt::EditRole, terrain.movementCost);
        m_table->setItem(row, CostColumn, cost);
    }
    // The choice is kept by row, not by terrain. With row 2 of 5 removed, the terrain that moves
    // up into row 2 is chosen; with the last row removed, 4 is no longer below the size of 4 and
    // row 0 is taken.
    if (current >= 0 && current < terrains.size())
        m_table->setCurrentCell(current, NameColumn);
    else if (!terrains.isEmpty())
        m_table->setCurrentCell(0, NameColumn);
    // Said outright because no signal comes when the current cell stays the same. With no terrains
    // the row is -1.
    m_context->setTerrain(m_table->currentRow());
    fitNames();
    m_refreshing = false;
}

// Sets a minimum width for the whole table; the name column stretches and so gets what the other
// two leave. Those two are fitted first because their widths go into the sum. The header's text is
// the least width, which covers an empty list.
void TerrainDock::fitNames()
{
    // Wide enough for the longest name beside the swatch and the cost.
    m_table->resizeColumnToContents(ColorColumn);
    m_table->resizeColumnToContents(CostColumn);
    int longest = m_table->fontMetrics().horizontalAdvance(tr("Name"));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (const QTableWidgetItem *name = m_table->item(row, NameColumn))
            longest = std::max(longest, m_table->fontMetrics().horizontalAdvance(name->text()));
    }
    const int padding = 2 * m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 12;
    // The scroll bar's width is counted even while it is hidden, so names are not cut when it
    // appears.
    m_table->setMinimumWidth(longest + padding + m_table->columnWidth(ColorColumn)
                             + m_table->columnWidth(CostColumn) + 2 * m_table->frameWidth()
                             + m_table->verticalScrollBar()->sizeHint().width());
}

void TerrainDock::itemChanged(QTableWidgetItem *item)
{
    // Cells filled by refresh() arrive here too and are not edits.
    if (m_refreshing)
        return;
    QVector<Terrain> terrains = m_context->document()->map().terrains();
    const int row = item->row();
    if (row < 0 || row >= terrains.size())
        return;
    if (item->column() == NameColumn) {
        terrains[row].name = item->text();
    } else if (item->column() == CostColumn) {
        bool ok = false;
        const double cost = item->data(Qt::EditRole).toDouble(&ok);
        if (!ok || !std::isfinite(cost)) {
            // Nothing was written to the document, so a rebuild puts the old cost back in the
            // cell. Negative costs pass.
            refresh();
            return;
        }
        terrains[row].movementCost = cost;
    }
    // The rebuild that follows replaces the table's items, so item must not be used after this
    // call.
    m_context->document()->setTerrains(terrains);
}

void TerrainDock::cellDoubleClicked(int row, int column)
{
    if (column != ColorColumn)
        return;
    QVector<Terrain> terrains = m_context->document()->map().terrains();
    if (row < 0 || row >= terrains.size())
        return;
    const QColor color = QColorDialog::getColor(terrains[row].color, this, tr("Terrain Colour"));
    // An invalid colour means the dialog was cancelled.
    if (!color.isValid())
        return;
    terrains[row].color = color;
    m_context->document()->setTerrains(terrains);
}

void TerrainDock::editArt()
{
    MapDocument *document = m_context->document();
    QVector<Terrain> terrains = document->map().terrains();
    const int row = m_table->currentRow();
    if (row < 0 || row >= terrains.size())
        return;
    const QString folder = document->fileName().isEmpty() ? QString() : document->folder();
    TerrainArtDialog dialog(terrains[row], folder, m_context->symbol(), this);
    // Accepting the dialog with nothing altered leaves the document, and its undo stack, alone.
    if (dialog.exec() != QDialog::Accepted || dialog.terrain() == terrains[row])
        return;
    terrains[row] = dialog.terrain();
    document->setTerrains(terrains);
}

void TerrainDock::addTerrain()
{
    QVector<Terrain> terrains = m_context->document()->map().terrains();
    // A new colour each time, spread round the hue circle.
    const QColor color = QColor::fromHsv((terrains.size() * 67) % 360, 120, 200);
    terrains << Terrain{tr("Terrain %1").arg(terrains.size() + 1), color, 1.0};
    m_context->document()->setTerrains(terrains);
    // Needs the row that refresh() adds during setTerrains(). It runs outside the refresh, so the
    // new terrain counts as chosen by the user.
    m_table->setCurrentCell(terrains.size() - 1, NameColumn);
}

void TerrainDock::removeTerrain()
{
    QVector<Terrain> terrains = m_context->document()->map().terrains();
    const int row = m_table->currentRow();
    if (row < 0 || row >= terrains.size())
        return;
    terrains.removeAt(row);
    // Hexes of the removed terrain lose it; those of the ones after it keep
    // theirs, whose index falls by one.
    MapDocument *document = m_context->document();
    // Collected first and written in one call, so the map is not changed while it is being walked.
    QVector<QPair<QPoint, Cell>> cells;
    document->map().forEachCell([&](QPoint hex, const Cell &cell) {
        if (cell.terrain < row)
            return;
        Cell changed = cell;
        // With terrain 2 removed, 2 becomes -1 (no terrain), 3 becomes 2, and 1 was skipped above,
        // as were hexes already at -1.
        changed.terrain = cell.terrain == row ? -1 : cell.terrain - 1;
        cells << qMakePair(hex, changed);
    });
    // The macro makes both changes one undo step. Cells go first, while the list is still long, so
    // no cell points past its end in between; undo runs backwards and restores the list before the
    // cells.
    document->undoStack()->beginMacro(tr("Remove terrain"));
    document->setCells(cells);
    document->setTerrains(terrains);
    document->undoStack()->endMacro();
}

} // namespace HexMap::Editor
