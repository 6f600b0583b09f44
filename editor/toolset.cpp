// SPDX-License-Identifier: MIT
#include "toolset.h"

#include <QAction>
#include <QActionGroup>

#include "brushtool.h"
#include "calibrationtool.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "floodfilltool.h"
#include "labeltool.h"
#include "measuretool.h"
#include "objecttool.h"
#include "routetool.h"
#include "selecttool.h"
#include "sidefeaturetool.h"
#include "stamptool.h"
#include "texttool.h"
#include "toolicons.h"

namespace HexMap::Editor {

// Creates the tools, pairs each with a checkable action and keeps track of the one in hand. The
// order of the add calls is the order of both lists, and the first tool starts in hand. Triggering
// an action makes its tool current, tells the context and the canvas, and then announces the
// change. The context must already have its canvas, as the constructor hands it the first tool.
ToolSet::ToolSet(EditorContext *context, QObject *parent)
    : QObject(parent), m_context(context), m_group(new QActionGroup(this))
{
    m_group->setExclusive(true);
    add(new SelectTool(context, this));
    add(new BrushTool(BrushTool::Mode::Fill, context, this));
    add(new BrushTool(BrushTool::Mode::Terrain, context, this));
    add(new LabelTool(context, this));
    add(new TextTool(context, this));
    add(new FloodFillTool(context, this));
    add(new BrushTool(BrushTool::Mode::Erase, context, this));
    add(new RouteTool(RouteTool::Mode::Line, context, this));
    add(new RouteTool(RouteTool::Mode::Path, context, this));
    add(new MeasureTool(context, this));
    add(new SideFeatureTool(SideFeature::River, context, this));
    add(new SideFeatureTool(SideFeature::Border, context, this));
    add(new SideFeatureTool(SideFeature::Road, context, this));
    add(new StampTool(context, this));
    add(new ObjectTool(context, this));
    m_calibration = new CalibrationTool(context, this);
    add(m_calibration);
    // setChecked does not emit triggered, so the current tool and the canvas are set by hand below
    // and currentChanged is not emitted.
    m_actions.first()->setChecked(true);
    m_current = m_tools.first();
    context->canvas()->setTool(m_current);
}

// The tool's id becomes the action's object name, which is how action() finds it later, so ids
// must be unique: a lookup returns the first match.
void ToolSet::add(EditTool *tool)
{
    const QIcon icon = tool->icon().isNull() ? toolIcon(tool->id()) : tool->icon();
    // An action whose parent is an action group joins that group, which makes it exclusive with
    // the others.
    auto *action = new QAction(icon, tool->name(), m_group);
    action->setObjectName(tool->id());
    action->setToolTip(tool->toolTip());
    action->setStatusTip(tool->toolTip());
    action->setShortcut(tool->shortcut());
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, tool] {
        // Triggering the tool already in hand must not set it up again.
        if (m_current == tool)
            return;
        m_current = tool;
        // A tool without a layer kind skips this step.
        if (const std::optional<LayerKind> kind = tool->layerKind())
            m_context->followTool(*kind);
        m_context->canvas()->setTool(tool);
        // Emitted last, so listeners that ask current() get the new tool, already on the canvas.
        emit currentChanged(tool);
    });
    m_tools << tool;
    m_actions << action;
}

// Returns nullptr for an unknown id, so callers must check.
EditTool *ToolSet::tool(const QString &id) const
{
    for (EditTool *tool : m_tools) {
        if (tool->id() == id)
            return tool;
    }
    return nullptr;
}

QAction *ToolSet::action(const QString &id) const
{
    for (QAction *action : m_actions) {
        if (action->objectName() == id)
            return action;
    }
    return nullptr;
}

} // namespace HexMap::Editor
