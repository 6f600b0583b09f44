// SPDX-License-Identifier: MIT
// A MapItem that the user moves: drag to pan, pinch or Ctrl+wheel to zoom
// about the fingers or the pointer, the wheel to scroll. panButtons says
// which mouse buttons pan (touch always does); the others reach the map's
// own hexPressed/hexClicked signals. With toolTipsEnabled, resting the
// pointer on a hex shows what it holds.
import QtQuick
import QtQuick.Controls
import HexMap

MapItem {
    id: map

    property int panButtons: Qt.LeftButton | Qt.MiddleButton
    // Pixels per wheel step (120 units of angleDelta).
    property real wheelStep: 60

    focus: true

    DragHandler {
        id: drag
        target: null
        acceptedButtons: map.panButtons
        property point start
        onActiveChanged: if (active) start = Qt.point(map.contentX, map.contentY)
        onTranslationChanged: if (active) {
            map.contentX = start.x
            map.contentY = start.y
            map.panBy(-translation.x, -translation.y)
        }
    }

    PinchHandler {
        target: null
        property real startZoom: 1
        onActiveChanged: if (active) startZoom = map.zoom
        onScaleChanged: if (active) map.zoomAt(centroid.position, startZoom * scale)
    }

    WheelHandler {
        target: null
        onWheel: (event) => {
            if (event.modifiers & Qt.ControlModifier)
                map.zoomAt(point.position, map.zoom * Math.pow(1.25, event.angleDelta.y / 120))
            else if (event.modifiers & Qt.ShiftModifier)
                map.panBy(-event.angleDelta.y / 120 * map.wheelStep, 0)
            else
                map.panBy(-event.angleDelta.x / 120 * map.wheelStep,
                          -event.angleDelta.y / 120 * map.wheelStep)
        }
    }

    // Over the hovered hex, so the tooltip opens beside it. A tooltip of its
    // own: the shared attached one would leave a tooltip the program shows
    // no text.
    Item {
        width: 1; height: 1
        MapItem.hex: map.hoveredHex
        ToolTip {
            objectName: "hexToolTip"
            visible: map.toolTipsEnabled && map.toolTipText !== "" && !map.pressed
            delay: 700
            text: map.toolTipText
        }
    }
}
