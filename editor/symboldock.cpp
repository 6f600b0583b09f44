// SPDX-License-Identifier: MIT
#include "symboldock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "colorbutton.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"
#include "symbollibrary.h"

namespace HexMap::Editor {

namespace {

// Lists the symbols of the available sets and passes the user's choice to the context. reload()
// builds one list item for each symbol, with its id and category as item data, and runs at the
// start and whenever the document reports a change of its Sheet part. filter() then only hides or
// shows those items, using that data. Picking an item or a stamp colour writes to the context,
// while adding a folder changes the document's list of sets.
constexpr int iconSide = 36;
// Item data under these roles, filled by reload(): the id is what the context gets as the chosen
// symbol, the category is what filter() compares.
constexpr int idRole = Qt::UserRole;
constexpr int categoryRole = Qt::UserRole + 1;

} // namespace

SymbolDock::SymbolDock(EditorContext *context, QWidget *parent)
    : QDockWidget(tr("Symbols"), parent),
      m_context(context),
      m_search(new QLineEdit),
      m_category(new QComboBox),
      m_list(new QListWidget)
{
    setObjectName(QStringLiteral("symbolDock"));
    m_search->setObjectName(QStringLiteral("symbolSearch"));
    m_search->setPlaceholderText(tr("Search symbols"));
    m_search->setClearButtonEnabled(true);
    m_category->setObjectName(QStringLiteral("symbolCategory"));
    m_category->setAccessibleName(tr("Category"));
    m_list->setObjectName(QStringLiteral("symbolList"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(iconSide, iconSide));
    // A cell has room for the icon and two lines of a wrapped name: with a line height of 16 it is
    // 36 + 40 = 76 wide and 36 + 32 + 8 = 76 high.
    m_list->setGridSize(QSize(iconSide + 40, iconSide + 2 * fontMetrics().height() + 8));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setWordWrap(true);
    // The cells are alike, so the view need not measure every item.
    m_list->setUniformItemSizes(true);

    // One-colour symbols (units, marks) stamped in a side's colour.
    auto *colored = new QCheckBox(tr("&Colour:"));
    colored->setObjectName(QStringLiteral("stampInColor"));
    colored->setToolTip(tr("Stamp one-colour symbols in this colour instead of their own"));
    auto *color = new ColorButton(tr("Stamp Colour"));
    color->setObjectName(QStringLiteral("stampColor"));
    color->setColor(QColor(0xb0, 0x20, 0x20));
    // Matches the box, which starts unchecked; apply() keeps the two together from then on.
    color->setEnabled(false);
    // Serves both signals and reads the widgets themselves, so it does not matter which of them
    // changed. An invalid QColor stands for no stamp colour.
    const auto apply = [this, colored, color] {
        color->setEnabled(colored->isChecked());
        m_context->setSymbolColor(colored->isChecked() ? color->color() : QColor());
    };
    connect(colored, &QCheckBox::toggled, this, apply);
    connect(color, &ColorButton::colorPicked, this, apply);

    auto *addSet = new QPushButton(tr("Add &Set..."));
    addSet->setObjectName(QStringLiteral("addSymbolSet"));
    addSet->setToolTip(tr("Use a folder of SVG or PNG pictures as a symbol set of the map"));
    connect(addSet, &QPushButton::clicked, this, &SymbolDock::chooseFolder);

    auto *filters = new QHBoxLayout;
    filters->addWidget(m_search, 1);
    filters->addWidget(m_category);
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(filters);
    layout->addWidget(m_list);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(colored);
    bottom->addWidget(color);
    bottom->addStretch();
    bottom->addWidget(addSet);
    layout->addLayout(bottom);
    setWidget(body);

    connect(m_search, &QLineEdit::textChanged, this, &SymbolDock::filter);
    connect(m_category, &QComboBox::currentIndexChanged, this, &SymbolDock::filter);
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // The current item can become null, for instance when the list is emptied; the context
        // then keeps its symbol.
        if (item)
            m_context->setSymbol(item->data(idRole).toString());
    });
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & MapChange::Sheet)
            reload();
    });
    reload();
}

void SymbolDock::reload()
{
    // Both are read before anything is cleared, since the rebuild drops the current item and the
    // chosen category.
    const QString chosen = m_context->symbol();
    const QString category = m_category->currentData().toString();
    m_list->clear();
    QStringList categories;
    for (const SymbolSet &set : availableSymbolSets(*m_context->document())) {
        for (const SymbolInfo &symbol : set.symbols()) {
            // One-colour symbols are drawn in the palette's text colour, so they stand out from
            // the list's background in a dark theme too.
            const QImage image = set.render(symbol.id, QSize(iconSide, iconSide),
                                            symbol.oneColor ? palette().color(QPalette::Text) : QColor());
            auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), symbol.name, m_list);
            item->setData(idRole, symbol.id);
            item->setData(categoryRole, symbol.category);
            item->setToolTip(QStringLiteral("%1\n%2 (%3)").arg(symbol.id, set.title(), symbol.category));
            if (!categories.contains(symbol.category))
                categories << symbol.category;
            // Selects the earlier choice again; this emits currentItemChanged() and sets the same
            // id in the context once more.
            if (symbol.id == chosen)
                m_list->setCurrentItem(item);
        }
    }
    // Clearing and refilling the box changes its index several times, and each change would run
    // filter() on a half-built box. The one call at the end replaces them.
    m_category->blockSignals(true);
    m_category->clear();
    // Its data is a null string, which filter() takes as no limit on the category.
    m_category->addItem(tr("All"), QString());
    for (const QString &each : std::as_const(categories))
        m_category->addItem(each, each);
    // findData() gives -1 when the category has gone with its set; max() turns that into 0, the
    // entry for all.
    m_category->setCurrentIndex(std::max(0, m_category->findData(category)));
    m_category->blockSignals(false);
    filter();
}

void SymbolDock::filter()
{
    // Spaces at either end are dropped, and an empty search matches every name. The text may also
    // be part of the id: " Oak " finds "forest:oak" whatever the symbol is called.
    const QString text = m_search->text().trimmed();
    const QString category = m_category->currentData().toString();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        const bool matches = (category.isEmpty() || item->data(categoryRole).toString() == category)
            && (item->text().contains(text, Qt::CaseInsensitive)
                || item->data(idRole).toString().contains(text, Qt::CaseInsensitive));
        // Hidden and not removed, so widening the search needs no new rendering.
        item->setHidden(!matches);
    }
}

void SymbolDock::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Symbol Set Folder"),
                                                             m_context->document()->folder());
    // Empty when the dialog was cancelled.
    if (!folder.isEmpty())
        addSymbolSet(folder);
}

void SymbolDock::addSymbolSet(const QString &folder)
{
    MapDocument *document = m_context->document();
    const SymbolSetLoad load = loadSymbolSet(folder);
    // The folder is loaded before the document is touched, so one without symbols leaves the map
    // as it was.
    if (load.set.isEmpty()) {
        emit m_context->toolMessage(tr("No symbols in %1").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    QVector<SymbolSetSource> sets = document->map().symbolSets();
    for (const SymbolSetSource &source : std::as_const(sets)) {
        // Ids start with the set's name and symbolSetOf() returns the first match, so symbols of a
        // second set with that name could not be reached.
        if (source.name == load.set.name())
            return;
    }
    // Kept relative to a saved map, so the two move together.
    const QString stored = document->fileName().isEmpty()
        ? QFileInfo(folder).absoluteFilePath()
        : QDir(document->folder()).relativeFilePath(folder);
    // Added at the end, which keeps the order of the sets already there. availableSymbolSets()
    // resolves the stored path against the document's folder again.
    sets << SymbolSetSource{load.set.name(), stored};
    document->setSymbolSets(sets);
}

} // namespace HexMap::Editor
