// SPDX-License-Identifier: MIT
#include "mapviewdesignerplugin.h"

#include <QIcon>

#include "hexmap/mapview.h"

MapViewDesignerPlugin::MapViewDesignerPlugin(QObject *parent)
    : QObject(parent)
{
}

// Must stay equal to the class given in domXml(), because Designer matches the two by this text.
QString MapViewDesignerPlugin::name() const
{
    return QStringLiteral("HexMap::MapView");
}

QString MapViewDesignerPlugin::group() const
{
    return QStringLiteral("HexMap");
}

QString MapViewDesignerPlugin::toolTip() const
{
    return QStringLiteral("Hex map view");
}

QString MapViewDesignerPlugin::whatsThis() const
{
    return QStringLiteral("A scrolling, zooming view of a hex map document.");
}

// Goes into the form file, from which uic writes the include line of the generated code.
QString MapViewDesignerPlugin::includeFile() const
{
    return QStringLiteral("hexmap/mapview.h");
}

QIcon MapViewDesignerPlugin::icon() const
{
    return {};
}

// With false, Designer lets no other widgets be dropped into the view.
bool MapViewDesignerPlugin::isContainer() const
{
    return false;
}

QString MapViewDesignerPlugin::domXml() const
{
    // The base class named in "extends" tells Designer and uic how to treat a class they do not
    // know.
    return QStringLiteral(R"(<ui language="c++">
 <widget class="HexMap::MapView" name="mapView"/>
 <customwidgets>
  <customwidget>
   <class>HexMap::MapView</class>
   <extends>QAbstractScrollArea</extends>
   <header>hexmap/mapview.h</header>
  </customwidget>
 </customwidgets>
</ui>
)");
}

QWidget *MapViewDesignerPlugin::createWidget(QWidget *parent)
{
    // The parent widget owns the new view and deletes it.
    return new HexMap::MapView(parent);
}
