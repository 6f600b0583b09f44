// SPDX-License-Identifier: MIT
// MapView.qml: dragging pans, the wheel scrolls, Ctrl+wheel zooms about the
// pointer; a MapItem over a Flickable follows it.
import QtQuick
import QtTest
import HexMap

Item {
    id: root
    width: 500; height: 400

    MapDocument { id: doc; Component.onCompleted: newMap(30, 30, 30) }

    MapView { id: view; width: 300; height: 200; document: doc }
    MapView {
        id: painter
        x: 300; width: 200; height: 200
        document: doc
        panButtons: Qt.MiddleButton
        property var stroke: []
        onHexHovered: (columnRow) => { if (pressed) stroke.push(columnRow) }
    }

    Flickable {
        id: flick
        x: 0; y: 200; width: 300; height: 200
        contentWidth: flicked.contentWidth
        contentHeight: flicked.contentHeight
        MapItem {
            id: flicked
            parent: flick
            anchors.fill: parent
            document: doc
            contentX: flick.contentX
            contentY: flick.contentY
        }
    }

    TestCase {
        name: "MapView"
        when: windowShown

        function init() {
            view.zoom = 1
            view.contentX = 100; view.contentY = 100
        }

        function test_dragPans() {
            mouseDrag(view, 200, 150, -80, -40)
            fuzzyCompare(view.contentX, 180, 1)
            fuzzyCompare(view.contentY, 140, 1)
        }

        function test_dragStopsAtTheEdge() {
            mouseDrag(view, 100, 100, 150, 150)
            compare(view.contentX, 0)
            compare(view.contentY, 0)
        }

        function test_wheelScrolls() {
            mouseWheel(view, 150, 100, 0, -120)
            compare(view.contentY, 100 + view.wheelStep)
            compare(view.contentX, 100)
        }

        function test_ctrlWheelZoomsAboutThePointer() {
            const p = Qt.point(120, 90)
            const hex = view.hexAt(p)
            mouseWheel(view, p.x, p.y, 0, 120, Qt.NoButton, Qt.ControlModifier)
            fuzzyCompare(view.zoom, 1.25, 1e-9)
            compare(view.hexAt(p), hex)
        }

        function test_leftDragReachesTheMapWhenItDoesNotPan() {
            painter.stroke = []
            mousePress(painter, 30, 26)
            mouseMove(painter, 75, 52, -1, Qt.LeftButton)
            mouseMove(painter, 120, 26, -1, Qt.LeftButton)
            mouseRelease(painter, 120, 26)
            compare(painter.contentX, 0)
            compare(painter.stroke, [Qt.point(1, 1), Qt.point(2, 1), Qt.point(3, 1)])
        }

        function test_pinchZoomsAboutTheFingers() {
            const centre = Qt.point(150, 100)
            const hex = view.hexAt(centre)
            const touch = touchEvent(view)
            touch.press(0, view, 130, 100).press(1, view, 170, 100).commit()
            for (let step = 1; step <= 20; ++step) {
                touch.move(0, view, 130 - 3 * step, 100).move(1, view, 170 + 3 * step, 100).commit()
                wait(5)
            }
            touch.release(0, view, 70, 100).release(1, view, 230, 100).commit()
            // The fingers went from 40 to 160 pixels apart; the pinch counts
            // from where it took over, past the drag threshold.
            verify(view.zoom > 1.5 && view.zoom <= 4, "zoom " + view.zoom)
            compare(view.hexAt(centre), hex, "the hex between the fingers stays")
        }

        function test_flickable() {
            flick.contentX = 150; flick.contentY = 60
            compare(flicked.contentX, 150)
            compare(flicked.contentY, 60)
            compare(flick.contentWidth, 45 * 29 + 60)
            const c = flicked.hexCenter(Qt.point(6, 3))
            compare(c, Qt.point(30 + 45 * 5 - 150, 26 + 52 * 2 + 26 - 60))
            compare(flicked.hexAt(c), Qt.point(6, 3))
        }
    }
}
