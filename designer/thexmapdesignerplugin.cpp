// SPDX-License-Identifier: MIT
#include "thexmapdesignerplugin.h"

#include <QIcon>

#include "hexmap/thexmap.h"
#include "mapviewdesignerplugin.h"

THexMapDesignerPlugin::THexMapDesignerPlugin(QObject *parent)
    : QObject(parent)
    , m_mapView(new MapViewDesignerPlugin(this))
{
}

QList<QDesignerCustomWidgetInterface *> THexMapDesignerPlugin::customWidgets() const
{
    return {const_cast<THexMapDesignerPlugin *>(this), m_mapView};
}

QString THexMapDesignerPlugin::name() const
{
    return QStringLiteral("HexMap::THexMap");
}

QString THexMapDesignerPlugin::group() const
{
    return QStringLiteral("HexMap");
}

QString THexMapDesignerPlugin::toolTip() const
{
    return QStringLiteral("Hex map");
}

QString THexMapDesignerPlugin::whatsThis() const
{
    return QStringLiteral("A grid of flat-topped hexagons on a plain colour or over a picture.");
}

QString THexMapDesignerPlugin::includeFile() const
{
    return QStringLiteral("hexmap/thexmap.h");
}

QIcon THexMapDesignerPlugin::icon() const
{
    return {};
}

bool THexMapDesignerPlugin::isContainer() const
{
    return false;
}

QString THexMapDesignerPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++">
 <widget class="HexMap::THexMap" name="HexMap1"/>
 <customwidgets>
  <customwidget>
   <class>HexMap::THexMap</class>
   <extends>QWidget</extends>
   <header>hexmap/thexmap.h</header>
  </customwidget>
 </customwidgets>
</ui>
)");
}

QWidget *THexMapDesignerPlugin::createWidget(QWidget *parent)
{
    // Designer owns what it asks for: the form's widget tree deletes it.
    // Its property writes cannot throw into Designer: the control reports
    // errors of meta-object writes through ReportError, and the plugin
    // installs no handler of its own, so they go wherever the host routes
    // them (by default a qWarning).
    return new HexMap::THexMap(parent);
}
