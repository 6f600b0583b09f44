// SPDX-License-Identifier: MIT
#include "newmapdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSettings>
#include <QSpinBox>

#include <algorithm>

#include "newmapstyle.h"

namespace HexMap::Editor {

// Fills a dialog with the values last accepted and turns its fields into a map with a starting
// style and this palette. The constructor sets up ranges and entries, restores the stored values
// into them, then words the staggers for the restored orientation. Orientation and stagger travel
// as item data, so the texts shown can change without touching the choice. Accepting writes the
// fields back to the settings group they were read from, while map() only reads them.
QVector<Terrain> starterTerrains()
{
    // Chosen to stay apart for people with any of the common colour-vision
    // deficiencies and light enough for black hex numbers on each
    // (tst_starterpalette holds them to it).
    return {
        {NewMapDialog::tr("Plains"), QColor(0xc5, 0xd9, 0x8a), 1.0},
        {NewMapDialog::tr("Forest"), QColor(0x35, 0x86, 0x31), 2.0},
        {NewMapDialog::tr("Hills"), QColor(0xb0, 0x95, 0x62), 3.0},
        {NewMapDialog::tr("Mountains"), QColor(0x82, 0x73, 0x6c), 5.0},
        {NewMapDialog::tr("Water"), QColor(0x4a, 0x86, 0xc8), -1.0},
    };
}

NewMapDialog::NewMapDialog(QWidget *parent)
    : QDialog(parent),
      m_columns(new QSpinBox(this)),
      m_rows(new QSpinBox(this)),
      m_orientation(new QComboBox(this)),
      m_stagger(new QComboBox(this)),
      m_radius(new QDoubleSpinBox(this))
{
    setWindowTitle(tr("New Map"));
    m_columns->setObjectName(QStringLiteral("columns"));
    m_rows->setObjectName(QStringLiteral("rows"));
    // The ranges are set before restoreLastValues because setValue clamps to the range in force: a
    // spin box starts with 0 to 99, so a stored 500 would come back as 99.
    m_columns->setRange(1, 10000);
    m_rows->setRange(1, 10000);
    m_orientation->setObjectName(QStringLiteral("orientation"));
    m_stagger->setObjectName(QStringLiteral("stagger"));
    m_radius->setObjectName(QStringLiteral("hexRadius"));
    m_orientation->addItem(tr("Flat top (columns)"), int(Orientation::FlatTop));
    m_orientation->addItem(tr("Pointy top (rows)"), int(Orientation::PointyTop));
    // The texts stay empty until nameStaggers runs, since their wording depends on the
    // orientation.
    m_stagger->addItem(QString(), int(Stagger::StaggerOdd));
    m_stagger->addItem(QString(), int(Stagger::StaggerEven));
    connect(m_orientation, &QComboBox::currentIndexChanged, this, &NewMapDialog::nameStaggers);
    m_radius->setRange(2, 500);
    m_radius->setDecimals(1);
    m_radius->setSuffix(tr(" px"));
    m_radius->setToolTip(tr("From a hex's centre to a corner, in pixels at 100% zoom"));

    auto *form = new QFormLayout(this);
    form->addRow(tr("&Columns:"), m_columns);
    form->addRow(tr("&Rows:"), m_rows);
    form->addRow(tr("&Orientation:"), m_orientation);
    form->addRow(tr("&Stagger:"), m_stagger);
    form->addRow(tr("Hex &size:"), m_radius);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    restoreLastValues();
    // Called directly as well, because restoring flat top leaves the index at 0 and then
    // currentIndexChanged is not sent.
    nameStaggers();
}

QString NewMapDialog::staggerName(Orientation orientation, Stagger stagger)
{
    // Flat-top columns stand up and down, pointy-top rows left and right.
    const bool odd = stagger == Stagger::StaggerOdd;
    if (orientation == Orientation::FlatTop)
        return odd ? tr("Odd columns raised") : tr("Even columns raised");
    return odd ? tr("Odd rows to the left") : tr("Even rows to the left");
}

void NewMapDialog::nameStaggers()
{
    const auto orientation = Orientation(m_orientation->currentData().toInt());
    // Only the texts are replaced: going from flat to pointy top turns "Odd columns raised" into
    // "Odd rows to the left", and the chosen value stays.
    for (int i = 0; i < m_stagger->count(); ++i)
        m_stagger->setItemText(i, staggerName(orientation, Stagger(m_stagger->itemData(i).toInt())));
}

// Stored values pass through the fields' own limits: 20000 columns become 10000, and an
// orientation that no entry carries becomes the first entry.
void NewMapDialog::restoreLastValues()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("newMap"));
    m_columns->setValue(settings.value(QStringLiteral("columns"), 30).toInt());
    m_rows->setValue(settings.value(QStringLiteral("rows"), 20).toInt());
    setOrientation(Orientation(settings.value(QStringLiteral("orientation"), int(Orientation::FlatTop)).toInt()));
    setStagger(Stagger(settings.value(QStringLiteral("stagger"), int(Stagger::StaggerOdd)).toInt()));
    m_radius->setValue(settings.value(QStringLiteral("hexRadius"), 30.0).toDouble());
}

// Ok and Cancel both end here, through accept() and reject(), so this one place decides whether to
// store. Group and keys must match those in restoreLastValues, or the next dialog falls back to
// its defaults.
void NewMapDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("newMap"));
        settings.setValue(QStringLiteral("columns"), m_columns->value());
        settings.setValue(QStringLiteral("rows"), m_rows->value());
        settings.setValue(QStringLiteral("orientation"), m_orientation->currentData().toInt());
        settings.setValue(QStringLiteral("stagger"), m_stagger->currentData().toInt());
        settings.setValue(QStringLiteral("hexRadius"), m_radius->value());
    }
    QDialog::done(result);
}

void NewMapDialog::setColumns(int columns) { m_columns->setValue(columns); }
void NewMapDialog::setRows(int rows) { m_rows->setValue(rows); }
void NewMapDialog::setOrientation(Orientation orientation)
{
    // findData gives -1 for a value no entry has; max makes that the first entry, so the box is
    // not left without a choice.
    m_orientation->setCurrentIndex(std::max(0, m_orientation->findData(int(orientation))));
}
void NewMapDialog::setStagger(Stagger stagger)
{
    m_stagger->setCurrentIndex(std::max(0, m_stagger->findData(int(stagger))));
}
void NewMapDialog::setHexRadius(double radius) { m_radius->setValue(radius); }

Map NewMapDialog::map() const
{
    const auto orientation = Orientation(m_orientation->currentData().toInt());
    const auto stagger = Stagger(m_stagger->currentData().toInt());
    Map map(m_columns->value(), m_rows->value(),
            HexLayout::regular(orientation, stagger, m_radius->value()));
    // A 30 x 20 map with radius 30 gets labels of int(30 * 0.4) = 12 pixels and two digits each
    // for column and row, with no dot.
    map.setStyle(newMapStyle(map.columns(), map.rows(), m_radius->value()));
    map.setTerrains(starterTerrains());
    return map;
}

} // namespace HexMap::Editor
