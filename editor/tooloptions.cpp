// SPDX-License-Identifier: MIT
#include "tooloptions.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>

#include "brushtool.h"
#include "edittool.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "shapefilltool.h"
#include "sidefeaturetool.h"
#include "toolset.h"

namespace HexMap::Editor {

// Builds the settings widgets once and then only shows, hides or refills them as the tool changes.
// The radius lives in the context, and the spin box and the two brush keys both write it there;
// the fill shape and side style live in their tools. User choices flow from widget to owner, and
// toolChanged brings the bar in line with the tool in hand. It runs once at the end of
// construction, so all widgets and their bar actions must exist by then.
ToolOptions::ToolOptions(ToolSet *tools, EditorContext *context, QToolBar *bar, QWidget *window)
    : QObject(bar), m_tools(tools), m_context(context)
{
    // What the bar is about: the tool in hand, by name.
    m_toolName = new QLabel(bar);
    m_toolName->setObjectName(QStringLiteral("toolName"));
    m_toolName->setContentsMargins(4, 0, 8, 0);
    bar->addWidget(m_toolName);

    m_radius = new QSpinBox(bar);
    m_radius->setObjectName(QStringLiteral("brushRadius"));
    m_radius->setRange(0, EditorContext::maximumBrushRadius);
    m_radius->setPrefix(tr("Brush radius: "));
    // Set before the signals are connected, so filling in the start value does not write back to
    // the context.
    m_radius->setValue(context->brushRadius());
    m_radius->setToolTip(tr("How many hexes round the one under the pointer the brush paints too "
                            "(, smaller, . larger)"));
    m_radius->setFocusPolicy(Qt::ClickFocus);
    connect(m_radius, &QSpinBox::valueChanged, context, &EditorContext::setBrushRadius);
    // The two connections form a circle that comes to rest, because a spin box emits valueChanged
    // only when its value differs.
    connect(context, &EditorContext::brushRadiusChanged, m_radius, &QSpinBox::setValue);
    // A tool bar shows and hides an added widget through the action addWidget returns, so that
    // action is kept for toolChanged.
    m_radiusShown = bar->addWidget(m_radius);

    m_smaller = new QAction(tr("Smaller Br&ush"), window);
    m_smaller->setObjectName(QStringLiteral("smallerBrush"));
    m_smaller->setShortcut(QKeySequence(Qt::Key_Comma));
    // The keys change the context, not the spin box; the box follows through brushRadiusChanged.
    connect(m_smaller, &QAction::triggered, context,
            [context] { context->setBrushRadius(context->brushRadius() - 1); });
    m_larger = new QAction(tr("Lar&ger Brush"), window);
    m_larger->setObjectName(QStringLiteral("largerBrush"));
    m_larger->setShortcut(QKeySequence(Qt::Key_Period));
    connect(m_larger, &QAction::triggered, context,
            [context] { context->setBrushRadius(context->brushRadius() + 1); });
    // Added to the window so that the shortcuts work though the actions are not on the bar.
    window->addAction(m_smaller);
    window->addAction(m_larger);

    m_shape = new QComboBox(bar);
    m_shape->setObjectName(QStringLiteral("fillShape"));
    m_shape->setToolTip(tr("The shape the shape fill draws"));
    m_shape->setFocusPolicy(Qt::ClickFocus);
    for (const auto shape : {ShapeFillTool::Shape::Rectangle, ShapeFillTool::Shape::Hexagon,
                             ShapeFillTool::Shape::Polygon})
        m_shape->addItem(ShapeFillTool::shapeName(shape), int(shape));
    if (auto *fill = qobject_cast<ShapeFillTool *>(tools->tool(QStringLiteral("shapeFill")))) {
        // activated comes only from the user's choice, so the setCurrentIndex below does not call
        // setShape again.
        connect(m_shape, &QComboBox::activated, fill, [this, fill](int index) {
            fill->setShape(ShapeFillTool::Shape(m_shape->itemData(index).toInt()));
        });
        connect(fill, &ShapeFillTool::shapeChanged, m_shape, [this](ShapeFillTool::Shape shape) {
            m_shape->setCurrentIndex(m_shape->findData(int(shape)));
        });
    }
    m_shapeShown = bar->addWidget(m_shape);

    m_sideStyle = new QComboBox(bar);
    m_sideStyle->setObjectName(QStringLiteral("sideStyle"));
    m_sideStyle->setToolTip(tr("The style the river, border or road tool draws"));
    m_sideStyle->setFocusPolicy(Qt::ClickFocus);
    m_sideStyle->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Asks for the current tool at the moment of choice, since one box serves rivers, borders and
    // roads. The list index is the style number itself.
    connect(m_sideStyle, &QComboBox::activated, this, [this](int index) {
        if (auto *side = qobject_cast<SideFeatureTool *>(m_tools->current()))
            side->setStyle(index);
    });
    m_sideStyleShown = bar->addWidget(m_sideStyle);

    // The bar keeps one height whatever it shows, so the map does not jump.
    m_toolName->setMinimumHeight(std::max({m_radius->sizeHint().height(), m_shape->sizeHint().height(),
                                           m_sideStyle->sizeHint().height()}));
    // A choice made, the keys go back to the map: the tool keys would
    // otherwise search the list.
    const auto backToMap = [context] { context->canvas()->setFocus(Qt::OtherFocusReason); };
    // Slots run in the order they were connected, so the shape or style is set before the focus
    // leaves the box.
    connect(m_shape, &QComboBox::activated, this, backToMap);
    connect(m_sideStyle, &QComboBox::activated, this, backToMap);
    connect(m_radius, &QSpinBox::editingFinished, this, backToMap);
    connect(tools, &ToolSet::currentChanged, this, &ToolOptions::toolChanged);
    // The tool set chose its first tool before this object could listen, so the first update is
    // made by hand.
    toolChanged(tools->current());
}

// Accepts a null tool: the casts then give null, the name is emptied and each setting is hidden or
// disabled.
void ToolOptions::toolChanged(EditTool *tool)
{
    // The mnemonic mark goes before escaping: "R&iver" becomes "River", while the other order
    // would give "Ramp;iver". Escaping is needed because the bold tag makes the label rich text.
    m_toolName->setText(tool ? QStringLiteral("<b>%1</b>").arg(tool->name().remove(QLatin1Char('&')).toHtmlEscaped())
                             : QString());
    const auto *brush = qobject_cast<BrushTool *>(tool);
    m_radiusShown->setVisible(brush);
    // A disabled action's shortcut does nothing, so comma and period act only with a brush in
    // hand.
    m_smaller->setEnabled(brush);
    m_larger->setEnabled(brush);
    m_shapeShown->setVisible(qobject_cast<ShapeFillTool *>(tool));
    const auto *side = qobject_cast<SideFeatureTool *>(tool);
    m_sideStyleShown->setVisible(side);
    if (side) {
        // Refilled each time because the names depend on the side feature. The box selects its
        // first entry as it fills, so the tool's own style is set last; none of this emits
        // activated, so the tool's style is not overwritten.
        m_sideStyle->clear();
        m_sideStyle->addItems(SideFeatureTool::styleNames(side->feature()));
        m_sideStyle->setCurrentIndex(side->style());
    }
}

} // namespace HexMap::Editor
