// SPDX-License-Identifier: MIT
#include "sheetpartsbox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSettings>

namespace HexMap::Editor {

namespace {

// Presents four combo boxes, one for each part of the sheet, and converts between them, a
// SheetParts value and the saved settings. Each item carries its SheetCorner as an int in the item
// data, which choose() and chosen() go by, so the order of the items is free to change. The static
// remembered() and remember() touch only QSettings, not the boxes: a caller passes their values
// through setParts() and parts().
QComboBox *cornerChoice(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(SheetPartsBox::tr("Not shown"), int(SheetCorner::None));
    box->addItem(SheetPartsBox::tr("Top left"), int(SheetCorner::TopLeft));
    box->addItem(SheetPartsBox::tr("Top right"), int(SheetCorner::TopRight));
    box->addItem(SheetPartsBox::tr("Bottom left"), int(SheetCorner::BottomLeft));
    box->addItem(SheetPartsBox::tr("Bottom right"), int(SheetCorner::BottomRight));
    return box;
}

// findData() gives -1 for a corner that no item carries; max() turns that into index 0, "Not
// shown", rather than leaving the box without a selection.
void choose(QComboBox *box, SheetCorner corner)
{
    box->setCurrentIndex(std::max(0, box->findData(int(corner))));
}

SheetCorner chosen(const QComboBox *box)
{
    return SheetCorner(box->currentData().toInt());
}

// A missing key gives the fallback, and so does a stored number outside the enum. The range check
// relies on None being the lowest SheetCorner value and BottomRight the highest, so a corner added
// outside these bounds would be refused here.
SheetCorner cornerSetting(const QSettings &settings, const QString &key, SheetCorner fallback)
{
    const int value = settings.value(key, int(fallback)).toInt();
    return value >= int(SheetCorner::None) && value <= int(SheetCorner::BottomRight) ? SheetCorner(value)
                                                                                     : fallback;
}

} // namespace

SheetPartsBox::SheetPartsBox(QWidget *parent)
    : QGroupBox(tr("Sheet"), parent),
      m_title(cornerChoice(this, QStringLiteral("title"))),
      m_legend(cornerChoice(this, QStringLiteral("legend"))),
      m_scaleBar(cornerChoice(this, QStringLiteral("scaleBar"))),
      m_compass(cornerChoice(this, QStringLiteral("compass")))
{
    setObjectName(QStringLiteral("sheetParts"));
    setToolTip(tr("What the printed sheet shows beside the map (PDF, SVG and print); "
                  "the title and the scale are set in Edit > Map Sheet"));
    auto *form = new QFormLayout(this);
    form->addRow(tr("T&itle:"), m_title);
    form->addRow(tr("&Legend:"), m_legend);
    form->addRow(tr("Scale &bar:"), m_scaleBar);
    form->addRow(tr("&Compass:"), m_compass);
    // The signal's index is dropped: listeners learn only that something changed and read parts()
    // for the rest. setParts() comes through here too, once for each box whose index really
    // changes, so one call can emit partsChanged() up to four times.
    for (QComboBox *box : {m_title, m_legend, m_scaleBar, m_compass})
        connect(box, &QComboBox::currentIndexChanged, this, &SheetPartsBox::partsChanged);
}

SheetParts SheetPartsBox::parts() const
{
    SheetParts parts;
    parts.title = chosen(m_title);
    parts.legend = chosen(m_legend);
    parts.scaleBar = chosen(m_scaleBar);
    parts.compass = chosen(m_compass);
    return parts;
}

void SheetPartsBox::setParts(const SheetParts &parts)
{
    choose(m_title, parts.title);
    choose(m_legend, parts.legend);
    choose(m_scaleBar, parts.scaleBar);
    choose(m_compass, parts.compass);
}

// Looks the box up by the object name given in the constructor, so those names are part of the
// interface. An unknown name returns null.
QComboBox *SheetPartsBox::choice(const QString &part) const
{
    return findChild<QComboBox *>(part);
}

SheetParts SheetPartsBox::remembered()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("sheetParts"));
    SheetParts parts;
    parts.title = cornerSetting(settings, QStringLiteral("title"), SheetCorner::TopLeft);
    parts.legend = cornerSetting(settings, QStringLiteral("legend"), SheetCorner::BottomLeft);
    parts.scaleBar = cornerSetting(settings, QStringLiteral("scaleBar"), SheetCorner::BottomRight);
    parts.compass = cornerSetting(settings, QStringLiteral("compass"), SheetCorner::TopRight);
    return parts;
}

void SheetPartsBox::remember(const SheetParts &parts)
{
    QSettings settings;
    // The group, the keys and the int form must stay the same as in remembered(), or the saved
    // choices fall back to the defaults.
    settings.beginGroup(QStringLiteral("sheetParts"));
    settings.setValue(QStringLiteral("title"), int(parts.title));
    settings.setValue(QStringLiteral("legend"), int(parts.legend));
    settings.setValue(QStringLiteral("scaleBar"), int(parts.scaleBar));
    settings.setValue(QStringLiteral("compass"), int(parts.compass));
}

} // namespace HexMap::Editor
