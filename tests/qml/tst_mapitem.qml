// SPDX-License-Identifier: MIT
// MapItem's QML API on a 10 x 8 map of the control's layout at radius 30:
// hex (c, r) is centred at x = 30 + 45 (c - 1), y = 26 + 52 (r - 1), plus 26
// in even columns; the map is 45 * 9 + 60 = 465 by 52 * 8 + 26 = 442.
import QtQuick
import QtTest
import HexMap

Item {
    id: root
    width: 600; height: 500

    MapDocument { id: doc }

    MapItem {
        id: map
        width: 400; height: 300
        document: doc
    }

    SignalSpy { id: clicked; target: map; signalName: "hexClicked" }
    SignalSpy { id: hovered; target: map; signalName: "hexHovered" }
    SignalSpy { id: current; target: map; signalName: "currentHexChanged" }
    SignalSpy { id: zoomed; target: map; signalName: "zoomChanged" }

    TestCase {
        name: "MapItem"
        when: windowShown

        function centre(c, r) {
            return Qt.point(30 + 45 * (c - 1), 26 + 52 * (r - 1) + (c % 2 === 0 ? 26 : 0))
        }

        function init() {
            doc.newMap(10, 8, 30)
            map.width = 400; map.height = 300
            map.zoom = 1
            map.contentX = 0; map.contentY = 0
            map.currentHex = Qt.point(0, 0)
            clicked.clear(); hovered.clear(); current.clear(); zoomed.clear()
        }

        function test_properties() {
            compare(map.document, doc)
            compare(map.contentWidth, 465)
            compare(map.contentHeight, 442)
            map.zoom = 2
            compare(map.zoom, 2)
            compare(zoomed.count, 1)
            compare(map.contentWidth, 930)
            map.zoom = 1000
            compare(map.zoom, map.maximumZoom, "the zoom stays in its range")
            map.currentHex = Qt.point(3, 4)
            compare(map.currentHex, Qt.point(3, 4))
            map.currentHex = Qt.point(11, 1)
            compare(map.currentHex, Qt.point(3, 4), "a hex off the grid is refused")
            compare(current.count, 1)
            doc.newMap(2, 2, 30)
            compare(map.currentHex, Qt.point(0, 0), "a smaller map drops a current hex off it")
            compare(map.contentWidth, (45 + 60) * map.zoom)
        }

        function test_hexAt_data() {
            return [
                {tag: "1,1", hex: Qt.point(1, 1)},
                {tag: "2,1 (even column, lower)", hex: Qt.point(2, 1)},
                {tag: "5,3", hex: Qt.point(5, 3)},
                {tag: "8,6", hex: Qt.point(8, 6)},
            ]
        }

        function test_hexAt(data) {
            const c = centre(data.hex.x, data.hex.y)
            compare(map.hexCenter(data.hex), c)
            compare(map.hexAt(c), data.hex)
            map.contentX = 20; map.contentY = 10
            compare(map.hexCenter(data.hex), Qt.point(c.x - 20, c.y - 10))
            compare(map.hexAt(Qt.point(c.x - 20, c.y - 10)), data.hex)
            map.zoom = 2
            const z = map.hexCenter(data.hex)
            compare(map.hexAt(z), data.hex)
        }

        function test_oldNamesStillAnswer() {
            map.contentX = 20; map.contentY = 10
            compare(map.centreOf(Qt.point(4, 3)), map.hexCenter(Qt.point(4, 3)))
            map.fitToView()
            const fitted = map.zoom
            map.zoom = 1
            map.zoomToFit()
            compare(map.zoom, fitted)
        }

        function test_hexRectAndCenterOn() {
            const c = centre(4, 3)
            compare(map.hexRect(Qt.point(4, 3)), Qt.rect(c.x - 30, c.y - 26, 60, 52))
            map.centerOn(Qt.point(5, 4))
            const shown = map.hexCenter(Qt.point(5, 4))
            compare(shown, Qt.point(200, 150), "in the middle of the 400 x 300 item")
            map.centerOn(Qt.point(1, 1))
            compare(map.contentX, 0, "the map's edge stops it")
            compare(map.contentY, 0)
        }

        function test_offGrid() {
            compare(map.hexAt(Qt.point(-1, 10)), Qt.point(0, 0))
            map.width = 600; map.height = 500
            compare(map.hexAt(Qt.point(500, 100)), Qt.point(0, 0), "right of the map")
            mouseClick(map, 500, 100)
            compare(clicked.count, 1)
            compare(clicked.signalArguments[0][0], Qt.point(0, 0))
            compare(map.currentHex, Qt.point(0, 0))
        }

        function test_clicks_data() {
            return [
                {tag: "left on 2,1", hex: Qt.point(2, 1), button: Qt.LeftButton, makesCurrent: true},
                {tag: "left on 4,3", hex: Qt.point(4, 3), button: Qt.LeftButton, makesCurrent: true},
                {tag: "right on 3,2", hex: Qt.point(3, 2), button: Qt.RightButton, makesCurrent: false},
            ]
        }

        function test_clicks(data) {
            const c = centre(data.hex.x, data.hex.y)
            mouseClick(map, c.x, c.y, data.button, Qt.ShiftModifier)
            compare(clicked.count, 1)
            compare(clicked.signalArguments[0][0], data.hex)
            compare(clicked.signalArguments[0][1], data.button)
            compare(clicked.signalArguments[0][2], Qt.ShiftModifier)
            compare(map.currentHex, data.makesCurrent ? data.hex : Qt.point(0, 0))
            compare(current.count, data.makesCurrent ? 1 : 0)
        }

        function test_pressAndReleaseOnOtherHexIsNoClick() {
            const a = centre(2, 2), b = centre(5, 2)
            mousePress(map, a.x, a.y)
            verify(map.pressed)
            mouseMove(map, b.x, b.y, -1, Qt.LeftButton)
            compare(map.hoveredHex, Qt.point(5, 2), "a drag follows the hexes")
            mouseRelease(map, b.x, b.y)
            verify(!map.pressed)
            compare(clicked.count, 0)
        }

        // Hover events reach the item with the window's next frame.
        function test_hover() {
            const a = centre(3, 3)
            mouseMove(map, a.x, a.y)
            tryCompare(map, "hoveredHex", Qt.point(3, 3))
            const count = hovered.count
            mouseMove(map, a.x + 5, a.y + 5)
            const b = centre(4, 3)
            mouseMove(map, b.x, b.y)
            tryCompare(map, "hoveredHex", Qt.point(4, 3))
            compare(hovered.count, count + 1, "a move within a hex says nothing")
            compare(hovered.signalArguments[count][0], Qt.point(4, 3))
            map.width = 600
            mouseMove(map, 500, 100)
            tryCompare(map, "hoveredHex", Qt.point(0, 0), 5000, "off the grid")
        }

        function test_zoomAboutAPoint_data() {
            return [
                {tag: "in at 100,80", point: Qt.point(100, 80), zoom: 2},
                {tag: "in at 250,200", point: Qt.point(250, 200), zoom: 1.5},
                {tag: "out at 200,150 from 3", point: Qt.point(200, 150), from: 3, zoom: 1.25},
            ]
        }

        function test_zoomAboutAPoint(data) {
            if (data.from)
                map.zoomAt(data.point, data.from)
            const start = map.zoom
            const hex = map.hexAt(data.point)
            const before = map.hexCenter(hex)
            map.zoomAt(data.point, data.zoom)
            compare(map.zoom, data.zoom)
            compare(map.hexAt(data.point), hex, "the hex under the point stays")
            const after = map.hexCenter(hex)
            const k = data.zoom / start
            fuzzyCompare(after.x - data.point.x, (before.x - data.point.x) * k, 1e-6)
            fuzzyCompare(after.y - data.point.y, (before.y - data.point.y) * k, 1e-6)
        }

        function test_keys() {
            map.forceActiveFocus()
            map.currentHex = Qt.point(2, 2)
            keyClick(Qt.Key_Down)
            compare(map.currentHex, Qt.point(2, 3))
            keyClick(Qt.Key_Up)
            compare(map.currentHex, Qt.point(2, 2))
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Left)
            compare(map.currentHex, Qt.point(2, 2), "left undoes right")
            keyClick(Qt.Key_End)
            compare(map.currentHex, Qt.point(10, 2))
            keyClick(Qt.Key_Home)
            compare(map.currentHex, Qt.point(1, 2))
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(map.currentHex, Qt.point(1, 1), "the top row stops the current hex")
        }

        function test_keysScrollTheCurrentHexIntoView() {
            map.width = 200; map.height = 150
            map.forceActiveFocus()
            map.currentHex = Qt.point(1, 1)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            compare(map.currentHex, Qt.point(10, 8))
            const c = map.hexCenter(map.currentHex)
            verify(c.x - 30 >= 0 && c.x + 30 <= map.width, "x " + c.x)
            verify(c.y - 26 >= 0 && c.y + 26 <= map.height, "y " + c.y)
            compare(map.contentX, 465 - 200)
            compare(map.contentY, 442 - 150)
        }

        function test_ensureVisible() {
            map.width = 200; map.height = 150
            map.ensureVisible(Qt.point(6, 5))
            const c = map.hexCenter(Qt.point(6, 5))
            verify(c.x + 30 <= 200 + 1e-9 && c.x + 30 > 199, "right edge at the item's: " + c.x)
            verify(c.y + 26 <= 150 + 1e-9 && c.y + 26 > 149, "bottom edge at the item's: " + c.y)
            const x = map.contentX
            map.ensureVisible(Qt.point(6, 4))
            compare(map.contentX, x, "a hex in view does not scroll")
        }
    }
}
