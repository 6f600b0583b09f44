// SPDX-License-Identifier: MIT
// What a game's map screen asks of the QML module: maps of any orientation
// made from QML, a selection, items standing on hexes through zoom and pan,
// items and layers of the document, tooltips that can be turned off.
import QtQuick
import QtTest
import HexMap

Item {
    id: root
    width: 500; height: 400

    MapDocument { id: doc }

    MapView {
        id: view
        width: 400; height: 300
        document: doc

        Rectangle {
            id: token
            width: 10; height: 6
            MapItem.hex: Qt.point(3, 2)
        }
        Repeater {
            id: tokens
            model: [Qt.point(5, 3), Qt.point(7, 6)]
            delegate: Rectangle { width: 8; height: 8; MapItem.hex: modelData }
        }
        Item {
            id: deeper
            x: 7; y: 5
            Rectangle { id: nested; width: 4; height: 4; MapItem.hex: Qt.point(2, 2) }
        }
    }

    SignalSpy { id: selected; target: view; signalName: "selectionChanged" }
    SignalSpy { id: pressed; target: view; signalName: "hexPressed" }

    TestCase {
        name: "GameApi"
        when: windowShown

        function centreOfItem(item) {
            return item.mapToItem(view, item.width / 2, item.height / 2)
        }

        function init() {
            doc.newMap(10, 8, 30)
            view.zoom = 1
            view.contentX = 0; view.contentY = 0
            view.clearSelection()
            view.currentHex = Qt.point(0, 0)
            view.toolTipsEnabled = true
            selected.clear(); pressed.clear()
        }

        function test_newMapOrientation_data() {
            // A regular hex of radius r: flat-top r * 2 wide and r * sqrt(3)
            // high, pointy-top the other way round; stagger moves hex (1, 1)
            // half a hex along the stagger axis.
            const h = Math.sqrt(3)
            return [
                {tag: "flat odd", orientation: HexMap.FlatTop, stagger: HexMap.StaggerOdd,
                 radius: 30, width: 60, height: 52},
                {tag: "flat odd, not whole", orientation: HexMap.FlatTop, stagger: HexMap.StaggerOdd,
                 radius: 20.5, width: 41, height: 20.5 * h},
                {tag: "pointy odd", orientation: HexMap.PointyTop, stagger: HexMap.StaggerOdd,
                 radius: 20, width: 20 * h, height: 40},
                {tag: "pointy even", orientation: HexMap.PointyTop, stagger: HexMap.StaggerEven,
                 radius: 20, width: 20 * h, height: 40},
            ]
        }

        function test_newMapOrientation(data) {
            doc.newMap(6, 5, data.radius, data.orientation, data.stagger)
            compare(doc.columns, 6)
            compare(doc.rows, 5)
            const r = view.hexRect(Qt.point(1, 1))
            fuzzyCompare(r.width, data.width, 1e-6)
            fuzzyCompare(r.height, data.height, 1e-6)
            // Along a pointy-top row the hexes stand side by side.
            const a = view.hexCenter(Qt.point(1, 1)), b = view.hexCenter(Qt.point(2, 1))
            if (data.orientation === HexMap.PointyTop) {
                fuzzyCompare(b.y, a.y, 1e-6)
                fuzzyCompare(b.x - a.x, data.width, 1e-6)
            } else {
                fuzzyCompare(b.x - a.x, data.width * 0.75, 1e-6)
            }
            const c = view.hexCenter(Qt.point(1, 2))
            if (data.orientation === HexMap.PointyTop)
                fuzzyCompare(c.x - a.x, data.stagger === HexMap.StaggerOdd ? data.width / 2
                                                                          : -data.width / 2, 1e-6)
        }

        function test_selection() {
            const a = view.hexCenter(Qt.point(3, 3))
            const b = view.hexCenter(Qt.point(5, 2))
            mouseClick(view, a.x, a.y, Qt.LeftButton)
            compare(view.selection, [Qt.point(3, 3)])
            mouseClick(view, b.x, b.y, Qt.LeftButton, Qt.ShiftModifier)
            compare(view.selection, [Qt.point(5, 2), Qt.point(3, 3)], "row by row")
            mouseClick(view, a.x, a.y, Qt.LeftButton, Qt.ControlModifier)
            compare(view.selection, [Qt.point(5, 2)], "Ctrl takes it out again")
            verify(view.isSelected(Qt.point(5, 2)))
            compare(view.currentHex, Qt.point(3, 3))
            view.forceActiveFocus()
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            compare(view.selection, [Qt.point(5, 2), Qt.point(3, 4)], "Shift with a key adds")
            keyClick(Qt.Key_Down)
            compare(view.selection, [Qt.point(3, 5)], "a key alone selects one")
            view.selection = [Qt.point(1, 1), Qt.point(11, 1), Qt.point(2, 8)]
            compare(view.selection, [Qt.point(1, 1), Qt.point(2, 8)], "off the grid is left out")
            verify(selected.count >= 5)
            doc.newMap(3, 3, 30)
            compare(view.selection, [Qt.point(1, 1)], "a smaller map keeps what stays on it")
        }

        function test_selectionIsDrawn() {
            const c = view.hexCenter(Qt.point(1, 3))
            const ratio = Screen.devicePixelRatio
            const before = grabImage(view).pixel(Math.round(c.x * ratio), Math.round(c.y * ratio))
            view.selection = [Qt.point(1, 3)]
            waitForRendering(view)
            const after = grabImage(view).pixel(Math.round(c.x * ratio), Math.round(c.y * ratio))
            verify(!Qt.colorEqual(before, after), "tinted: " + before + " then " + after)
            const n = view.hexCenter(Qt.point(3, 1))
            compare(grabImage(view).pixel(Math.round(n.x * ratio), Math.round(n.y * ratio)), before,
                    "another hex is not")
        }

        function test_itemsStayOnTheirHex_data() {
            return [
                {tag: "as placed"},
                {tag: "zoomed", zoom: 1.7},
                {tag: "panned", x: 35, y: 20},
                {tag: "zoomed and panned", zoom: 2.5, x: 120, y: 90},
            ]
        }

        function test_itemsStayOnTheirHex(data) {
            if (data.zoom !== undefined)
                view.zoomAt(Qt.point(100, 80), data.zoom)
            if (data.x !== undefined) {
                view.contentX = data.x; view.contentY = data.y
            }
            const expected = view.hexCenter(Qt.point(3, 2))
            const shown = centreOfItem(token)
            fuzzyCompare(shown.x, expected.x, 1e-6)
            fuzzyCompare(shown.y, expected.y, 1e-6)
            const deep = centreOfItem(nested)
            const deepExpected = view.hexCenter(Qt.point(2, 2))
            fuzzyCompare(deep.x, deepExpected.x, 1e-6)
            fuzzyCompare(deep.y, deepExpected.y, 1e-6)
            compare(token.MapItem.map, view)
            for (let i = 0; i < tokens.count; ++i) {
                const delegate = centreOfItem(tokens.itemAt(i))
                const on = view.hexCenter(tokens.model[i])
                fuzzyCompare(delegate.x, on.x, 1e-6)
                fuzzyCompare(delegate.y, on.y, 1e-6)
            }
        }

        function test_itemFollowsItsHexAndSize() {
            token.MapItem.hex = Qt.point(6, 5)
            token.width = 30
            const shown = centreOfItem(token)
            const expected = view.hexCenter(Qt.point(6, 5))
            fuzzyCompare(shown.x, expected.x, 1e-6)
            fuzzyCompare(shown.y, expected.y, 1e-6)
            token.MapItem.hex = Qt.point(3, 2)
            token.width = 10
        }

        function test_hexPressed() {
            const c = view.hexCenter(Qt.point(2, 3))
            mousePress(view, c.x, c.y, Qt.RightButton)
            mouseRelease(view, c.x, c.y, Qt.RightButton)
            compare(pressed.count, 1)
            compare(pressed.signalArguments[0][0], Qt.point(2, 3))
            compare(pressed.signalArguments[0][1], Qt.RightButton)
        }

        function test_toolTipText() {
            doc.setLabel(Qt.point(4, 2), "Ford")
            const c = view.hexCenter(Qt.point(4, 2))
            mouseMove(view, c.x, c.y)
            tryCompare(view, "hoveredHex", Qt.point(4, 2))
            verify(view.toolTipText.indexOf("Column 4, row 2") === 0, view.toolTipText)
            verify(view.toolTipText.indexOf("Ford") > 0, view.toolTipText)
            // MapView shows it beside the hex, after a rest.
            const tip = findChild(view, "hexToolTip")
            verify(tip)
            tryCompare(tip, "opened", true)
            compare(tip.contentItem.text, view.toolTipText)
            verify(tip.width > 50, "wide enough for its text: " + tip.width)
            view.toolTipsEnabled = false
            compare(view.toolTipText, "")
            tryCompare(tip, "opened", false)
            mouseMove(view, 399, 299)
        }

        function test_layersAndItems() {
            compare(doc.layers.length, 1)
            compare(doc.layers[0].kind, "cells")
            const units = doc.addLayer("objects", "Units")
            compare(units, 1)
            compare(doc.layers[1].name, "Units")
            compare(doc.addLayer("picture", "No"), -1, "pictures come from files")
            compare(doc.addLayer("wizards", "No"), -1)
            const id = doc.addItem(units, {name: "Scout", kind: "unit", hex: Qt.point(3, 3),
                                           properties: {moves: 4}})
            verify(id > 0)
            compare(doc.layers[1].itemCount, 1)
            let unit = doc.item(id)
            compare(unit.type, "object")
            compare(unit.layer, units)
            compare(unit.name, "Scout")
            compare(unit.hex, Qt.point(3, 3))
            compare(unit.properties.moves, 4)
            verify(doc.changeItem({id: id, hex: Qt.point(4, 3)}))
            unit = doc.item(id)
            compare(unit.hex, Qt.point(4, 3), "moved")
            compare(unit.name, "Scout", "the rest kept")
            verify(!doc.changeItem({id: id, hex: "east"}), "a field of the wrong kind")
            verify(!doc.changeItem({id: id + 100, name: "Nobody"}))
            doc.undo()
            compare(doc.item(id).hex, Qt.point(3, 3), "each change undoes")
            const marks = doc.addLayer("symbols", "Marks")
            const mark = doc.addItem(marks, {symbol: "hexmap:castle", point: Qt.point(100, 80),
                                             color: "#204080"})
            compare(doc.item(mark).type, "symbol")
            compare(doc.item(mark).point, Qt.point(100, 80))
            compare(doc.items().length, 2)
            compare(doc.items(units).length, 1)
            doc.removeItem(id)
            compare(doc.item(id), {})
            doc.setLayerVisible(marks, false)
            compare(doc.layers[marks].visible, false)
            doc.renameLayer(marks, "Signs")
            compare(doc.layers[marks].name, "Signs")
        }

        function test_fillsAndTransparent() {
            doc.setFill(Qt.point(2, 2), "red")
            compare(doc.cell(Qt.point(2, 2)).fill, Qt.color("red"))
            doc.setFill(Qt.point(2, 2), "transparent")
            compare(doc.cell(Qt.point(2, 2)).fill, Qt.color("transparent"), "transparent clears")
            compare(doc.hexDescription(Qt.point(0, 0)), "")
        }
    }
}
