// SPDX-License-Identifier: MIT
#include "objectdock.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Shows the first object among the selected items and writes edits of it back to the document.
// Selection changes and item changes in the document lead to refresh, which loads the widgets;
// finished edits lead to commit, which builds a changed object and hands it to the document.
// m_refreshing keeps table changes made by code from being taken for edits, and m_object ties both
// directions to the same object, with 0 for none. The context needs its document before the panel
// is built, as the constructor connects to it and reads the map.
ObjectDock::ObjectDock(EditorContext *context, QWidget *parent)
    : QDockWidget(tr("Object"), parent),
      m_context(context),
      m_name(new QLineEdit),
      m_kind(new QLineEdit),
      m_symbol(new QLineEdit),
      m_footprint(new QLabel),
      m_properties(new QTableWidget(0, 2)),
      m_body(new QWidget)
{
    setObjectName(QStringLiteral("objectDock"));
    m_name->setObjectName(QStringLiteral("objectName"));
    m_kind->setObjectName(QStringLiteral("objectKind"));
    m_kind->setPlaceholderText(tr("unit, town, region..."));
    m_symbol->setObjectName(QStringLiteral("objectSymbol"));
    m_symbol->setPlaceholderText(tr("set:name"));
    m_properties->setObjectName(QStringLiteral("objectProperties"));
    m_properties->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    m_properties->horizontalHeader()->setStretchLastSection(true);
    m_properties->verticalHeader()->hide();

    auto *useSymbol = new QPushButton(tr("&Chosen"));
    useSymbol->setToolTip(tr("The symbol chosen in the Symbols panel"));
    // Setting the text from code does not send editingFinished, so the commit has to be made here.
    connect(useSymbol, &QPushButton::clicked, this, [this] {
        m_symbol->setText(m_context->symbol());
        commit();
    });
    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(m_symbol, 1);
    symbolRow->addWidget(useSymbol);

    auto *add = new QPushButton(tr("Add &Property"));
    add->setObjectName(QStringLiteral("addProperty"));
    connect(add, &QPushButton::clicked, this, &ObjectDock::addProperty);
    auto *remove = new QPushButton(tr("Remove P&roperty"));
    remove->setObjectName(QStringLiteral("removeProperty"));
    connect(remove, &QPushButton::clicked, this, &ObjectDock::removeProperty);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();

    auto *form = new QFormLayout;
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("&Kind:"), m_kind);
    // The field of this row is a layout, for which the form sets no buddy; without this one the
    // label's shortcut would not reach the symbol field.
    auto *symbolLabel = new QLabel(tr("S&ymbol:"));
    symbolLabel->setBuddy(m_symbol);
    form->addRow(symbolLabel, symbolRow);
    form->addRow(tr("Footprint:"), m_footprint);
    // The fields and buttons were made without a parent; they become children of m_body through
    // this layout, and are deleted with it.
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(form);
    layout->addWidget(m_properties, 1);
    layout->addLayout(buttons);
    setWidget(m_body);

    for (QLineEdit *edit : {m_name, m_kind, m_symbol})
        connect(edit, &QLineEdit::editingFinished, this, &ObjectDock::commit);
    // itemChanged is sent for changes by code as well as by the user, hence the test of the flag.
    connect(m_properties, &QTableWidget::itemChanged, this, [this] {
        if (!m_refreshing)
            commit();
    });
    connect(context, &EditorContext::selectedItemsChanged, this, &ObjectDock::refresh);
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & MapChange::Items)
            refresh();
    });
    refresh();
}

// Rows without a name are left out, so a row just added does not count as a property yet. When two
// rows have the same name, the lower one wins, because insert replaces the earlier value.
QVariantMap ObjectDock::tableProperties() const
{
    QVariantMap properties;
    for (int row = 0; row < m_properties->rowCount(); ++row) {
        const QTableWidgetItem *key = m_properties->item(row, 0);
        const QTableWidgetItem *value = m_properties->item(row, 1);
        if (key && !key->text().trimmed().isEmpty())
            properties.insert(key->text().trimmed(), value ? value->text() : QString());
    }
    return properties;
}

void ObjectDock::refresh()
{
    const Map &map = m_context->document()->map();
    // Kept to tell a new object from a refresh of the same one. Two objects may have equal
    // properties, and comparing those alone would carry half-filled rows over to the other object.
    const ItemId shown = m_object;
    m_object = 0;
    for (const ItemId id : m_context->selectedItems()) {
        if (map.itemType(id) == ItemType::Object) {
            m_object = id;
            break;
        }
    }
    const MapObject object = map.object(m_object);
    m_refreshing = true;
    m_body->setEnabled(m_object != 0);
    // A field being typed in keeps its text until it is done.
    if (!m_name->hasFocus())
        m_name->setText(object.name);
    if (!m_kind->hasFocus())
        m_kind->setText(object.kind);
    if (!m_symbol->hasFocus())
        m_symbol->setText(object.symbol);
    m_footprint->setText(object.footprint.isEmpty() ? tr("its hex")
                                                    : tr("%n hexes", nullptr, int(object.footprint.size())));
    // Rows being filled in stay while what they say is what the object has.
    QVariantMap asText;
    // The table holds only text, so the comparison is made in text too: a number 3 and a cell "3"
    // count as equal and the rows stay.
    for (auto it = object.properties.cbegin(); it != object.properties.cend(); ++it)
        asText.insert(it.key(), it.value().toString());
    if (m_object != shown || tableProperties() != asText) {
        m_properties->setRowCount(0);
        for (auto it = object.properties.cbegin(); it != object.properties.cend(); ++it) {
            const int row = m_properties->rowCount();
            m_properties->insertRow(row);
            m_properties->setItem(row, 0, new QTableWidgetItem(it.key()));
            m_properties->setItem(row, 1, new QTableWidgetItem(it.value().toString()));
        }
    }
    m_refreshing = false;
}

void ObjectDock::commit()
{
    MapDocument *document = m_context->document();
    if (m_refreshing || m_object == 0 || !document)
        return;
    const int layer = document->map().layerOfItem(m_object);
    if (m_context->layerForEdit(document->map().layer(layer).kind()) < 0) {
        // A locked layer keeps its objects as they are: so does the panel.
        const MapObject kept = document->map().object(m_object);
        // Set here and not left to refresh, which passes over the field with the focus and would
        // leave the refused text standing.
        m_name->setText(kept.name);
        m_kind->setText(kept.kind);
        m_symbol->setText(kept.symbol);
        // refresh then finds the object again as if it were newly picked, so its test for a
        // rebuild holds whatever the rows say.
        m_object = 0; // the table is rebuilt too
        refresh();
        return;
    }
    // A copy of the whole object is edited, so what the panel does not offer, such as position and
    // footprint, goes back unchanged.
    MapObject object = document->map().object(m_object);
    object.name = m_name->text();
    object.kind = m_kind->text().trimmed();
    object.symbol = m_symbol->text().trimmed();
    // A value read from a file as a number stays one while its text is kept.
    QVariantMap properties = tableProperties();
    // A stored number 3 shown as "3" stays a number; typed over with "4" it becomes text. A
    // renamed property has no old value under its new name and becomes text too.
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const QVariant old = object.properties.value(it.key());
        if (old.isValid() && old.toString() == it.value().toString())
            it.value() = old;
    }
    object.properties = properties;
    // editingFinished also comes when a field merely loses the focus; without this test that would
    // record a change with nothing in it.
    if (object != document->map().object(m_object))
        document->changeItem(object);
}

void ObjectDock::editName()
{
    show();
    raise();
    m_name->setFocus();
    m_name->selectAll();
}

void ObjectDock::addProperty()
{
    if (m_object == 0)
        return;
    // The flag keeps filling in the empty cells from running commit. The row then survives later
    // refreshes of the same object while its name is empty, because tableProperties skips it.
    m_refreshing = true;
    const int row = m_properties->rowCount();
    m_properties->insertRow(row);
    m_properties->setItem(row, 0, new QTableWidgetItem);
    m_properties->setItem(row, 1, new QTableWidgetItem);
    m_refreshing = false;
    // Kept once it has a name.
    m_properties->setCurrentCell(row, 0);
    m_properties->editItem(m_properties->item(row, 0));
}

void ObjectDock::removeProperty()
{
    const int row = m_properties->currentRow();
    if (row < 0)
        return;
    m_refreshing = true;
    m_properties->removeRow(row);
    // The flag must be down before commit, which returns at once while it is set.
    m_refreshing = false;
    commit();
}

} // namespace HexMap::Editor
