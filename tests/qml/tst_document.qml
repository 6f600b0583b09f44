// SPDX-License-Identifier: MIT
// Editing through the QML MapDocument: cells, undo and redo, files, and what
// a MapItem shows of it afterwards.
import QtQuick
import QtTest
import HexMap

Item {
    id: root
    width: 400; height: 300

    MapDocument { id: doc }
    MapDocument { id: other }
    MapItem { id: map; anchors.fill: parent; document: doc }
    SignalSpy { id: changed; target: doc; signalName: "changed" }

    TestCase {
        name: "MapDocument"
        when: windowShown

        function init() {
            doc.newMap(6, 5, 30)
            doc.terrains = [{name: "Grass", color: "#40a040", movementCost: 1},
                            {name: "Water", color: "#3060c0", movementCost: -1}]
            changed.clear()
        }

        // The colour the item shows at the centre of hex (c, r): a grab
        // renders a frame of the window as it is now, in device pixels. (Qt
        // 6.4's grabImage keeps only the item's size in device pixels, the top
        // left of the item at ratio 2: the hexes below lie there.)
        function shownAt(c, r) {
            const p = map.hexCenter(Qt.point(c, r))
            const ratio = Screen.devicePixelRatio
            return grabImage(map).pixel(Math.round(p.x * ratio), Math.round(p.y * ratio))
        }

        function test_cells() {
            doc.setFill(Qt.point(2, 3), "red")
            doc.setTerrain(Qt.point(4, 1), 1)
            doc.setValue(Qt.point(4, 1), 42)
            compare(changed.count, 3)
            compare(doc.cell(Qt.point(2, 3)).fill, Qt.color("red"))
            compare(doc.cell(Qt.point(4, 1)).terrainName, "Water")
            compare(doc.cell(Qt.point(4, 1)).movementCost, -1)
            compare(doc.cell(Qt.point(4, 1)).value, 42)
            compare(doc.cell(Qt.point(5, 5)).terrain, -1)
            compare(doc.cell(Qt.point(5, 5)).label, "0505")
            verify(!doc.cell(Qt.point(7, 1)).onGrid)
            doc.setFill(Qt.point(7, 1), "red")
            compare(changed.count, 3, "off the grid nothing changes")
        }

        function test_undoRedo() {
            verify(!doc.canUndo)
            doc.setTerrain(Qt.point(1, 1), 0)
            doc.setFill(Qt.point(1, 1), "blue")
            verify(doc.canUndo)
            doc.undo()
            compare(doc.cell(Qt.point(1, 1)).fill, Qt.color("transparent"))
            compare(doc.cell(Qt.point(1, 1)).terrain, 0)
            verify(doc.canRedo)
            doc.redo()
            compare(doc.cell(Qt.point(1, 1)).fill, Qt.color("blue"))
        }

        function test_strokeUndoesAsOne() {
            doc.beginEdit("Paint")
            for (let c = 1; c <= 6; ++c) {
                doc.setTerrain(Qt.point(c, 2), 1)
                compare(doc.cell(Qt.point(c, 2)).terrain, 1, "each edit shows at once")
            }
            compare(changed.count, 6, "and says so")
            doc.endEdit()
            doc.undo()
            for (let c = 1; c <= 6; ++c)
                compare(doc.cell(Qt.point(c, 2)).terrain, -1)
            verify(!doc.canUndo)
        }

        function test_itemShowsEditsAndUndo() {
            const grey = shownAt(3, 3)
            compare(grey, Qt.rgba(0x80 / 255, 0x80 / 255, 0x80 / 255, 1), "the map's hex colour")
            doc.setFill(Qt.point(3, 3), "#ff0000")
            compare(shownAt(3, 3), Qt.rgba(1, 0, 0, 1))
            doc.setTerrain(Qt.point(4, 1), 1)
            compare(shownAt(4, 1), Qt.rgba(0x30 / 255, 0x60 / 255, 0xc0 / 255, 1))
            compare(shownAt(3, 2), grey, "a neighbour keeps its colour")
            doc.undo()
            doc.undo()
            compare(shownAt(3, 3), grey)
            compare(shownAt(4, 1), grey)
        }

        function test_saveAndLoad() {
            doc.setFill(Qt.point(2, 2), "#123456")
            doc.setTerrain(Qt.point(6, 5), 1)
            const file = scratchFolder + "saved.hexmap"
            verify(doc.save(file), doc.errorString)
            verify(!doc.modified)
            verify(other.load(file), other.errorString)
            compare(other.columns, 6)
            compare(other.rows, 5)
            compare(other.cell(Qt.point(2, 2)).fill, Qt.color("#123456"))
            compare(other.cell(Qt.point(6, 5)).terrainName, "Water")
            compare(other.terrains.length, 2)
        }

        function test_loadFailureKeepsTheDocument() {
            other.newMap(3, 3, 30)
            verify(!other.load(scratchFolder + "missing.hexmap"))
            verify(other.errorString.length > 0)
            compare(other.columns, 3)
        }
    }
}
