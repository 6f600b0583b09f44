// SPDX-License-Identifier: MIT
#include "sidelooksbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <cmath>

#include "colorbutton.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"
#include "sidefeaturetool.h"

namespace HexMap::Editor {

// Shows a colour button and a width box for every style of river, road and border, and keeps them
// in step with the document's MapStyle. Edits go through setLook(), which changes a copy of the
// style and hands it to the document; the document's changed signal then leads to refresh(), which
// reloads all rows. The document's style is thus the one source of the values, and undo reaches
// the widgets by the same signal.
SideLooksBox::SideLooksBox(EditorContext *context, QWidget *parent)
    : QGroupBox(tr("Rivers, borders and roads"), parent), m_context(context)
{
    setObjectName(QStringLiteral("sideLooks"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    const std::pair<SideFeature, const char *> features[] = {
        {SideFeature::River, "river"}, {SideFeature::Road, "road"}, {SideFeature::Border, "border"}};
    int line = 0;
    for (const auto &[feature, key] : features) {
        const QStringList names = SideFeatureTool::styleNames(feature);
        // The style number is the index into both the names and sideLooks(), so the two must keep
        // the same order. line runs on across the features, giving each style its own grid row.
        for (int style = 0; style < names.size(); ++style, ++line) {
            // The first river style gives "riverLook0", and its widgets "riverLook0Color" and
            // "riverLook0Width".
            const QString name = QStringLiteral("%1Look%2").arg(QLatin1String(key)).arg(style);
            Row row{feature, style, new ColorButton(names[style], this), new QSpinBox(this)};
            row.color->setObjectName(name + QStringLiteral("Color"));
            row.color->setToolTip(tr("%1: colour").arg(names[style]));
            row.width->setObjectName(name + QStringLiteral("Width"));
            row.width->setRange(1, 100);
            row.width->setSuffix(QStringLiteral(" %"));
            row.width->setToolTip(tr("%1: width, as a share of the way from a hex's centre to its "
                                     "side")
                                      .arg(names[style]));
            auto *label = new QLabel(names[style], this);
            label->setBuddy(row.color);
            grid->addWidget(label, line, 0);
            grid->addWidget(row.color, line, 1);
            grid->addWidget(row.width, line, 2);
            // The row is captured by value: a pointer into m_rows could dangle when the vector
            // grows, while the widgets the copy points to belong to this box.
            connect(row.color, &ColorButton::colorPicked, this,
                    [this, row](const QColor &color) { setLook(row, color, row.width->value()); });
            connect(row.width, &QSpinBox::editingFinished, this,
                    [this, row] { setLook(row, row.color->color(), row.width->value()); });
            m_rows << row;
        }
    }
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & MapChange::Style)
            refresh();
    });
    refresh();
}

void SideLooksBox::refresh()
{
    const MapStyle style = m_context->document()->map().style();
    for (const Row &row : m_rows) {
        const SideFeatureLook &look = style.sideLooks(row.feature)[size_t(row.style)];
        row.color->setColor(look.color);
        // A box being typed in is left alone, so a style change from elsewhere doesn't overwrite a
        // half-entered number.
        if (!row.width->hasFocus()) {
            const QSignalBlocker block(row.width);
            row.width->setValue(int(std::lround(look.width * 100)));
        }
    }
}

void SideLooksBox::setLook(const Row &row, const QColor &color, int widthPercent)
{
    if (!m_context->document())
        return; // the window closing
    MapStyle style = m_context->document()->map().style();
    SideFeatureLook &look = style.sideLooks(row.feature)[size_t(row.style)];
    look.color = color;
    // A width the spin box shows rounded stays as it was.
    if (int(std::lround(look.width * 100)) != widthPercent)
        look.width = widthPercent / 100.0;
    m_context->document()->setStyle(style); // pushes nothing when nothing changed
}

} // namespace HexMap::Editor
