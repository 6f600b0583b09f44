// SPDX-License-Identifier: MIT
// Decorations through QML: tints by hex shown and hidden by set, one set of
// decorations shared by two items, and a C++ subclass's foreground under
// the current hex's outline.
import QtQuick
import QtTest
import HexMap
import HexMapTest

// The two items lie in one place, one shown at a time: side by side, the
// software scene graph here drew the nodes one item added after its first
// frame (its outline too) at the other's place.
Item {
    id: root
    width: 400; height: 300

    MapDocument { id: doc }
    MapDecorations { id: shared }
    MapItem { id: map; anchors.fill: parent; document: doc }
    ForegroundMapItem { id: fore; anchors.fill: parent; document: doc; visible: false }

    TestCase {
        name: "Decorations"
        when: windowShown

        function init() {
            doc.newMap(6, 5, 30)
            map.decorations = null
            fore.decorations = null
            fore.currentHex = Qt.point(0, 0)
            show(map)
        }

        function show(item) {
            map.visible = item === map
            fore.visible = item === fore
        }

        // As tst_document.qml's: the colour an item shows at a point (at
        // ratio 2 only the item's top left quarter: hexes up to (3, 2)).
        function shownAt(item, p) {
            const ratio = Screen.devicePixelRatio
            return grabImage(item).pixel(Math.round(p.x * ratio), Math.round(p.y * ratio))
        }
        function hexShown(item, c, r) {
            return shownAt(item, item.centreOf(Qt.point(c, r)))
        }

        function test_tintsBySet() {
            const plain = hexShown(map, 3, 2)
            map.decorations.setTint("fog", [Qt.point(2, 2), Qt.point(3, 2)], "red")
            compare(map.decorations.sets, ["fog"])
            compare(map.decorations.tint("fog", Qt.point(3, 2)), Qt.color("red"))
            compare(hexShown(map, 3, 2), Qt.color("red"))
            compare(hexShown(map, 3, 1), plain, "a hex beside keeps its colour")
            map.decorations.setVisible("fog", false)
            compare(hexShown(map, 3, 2), plain)
            map.decorations.setVisible("fog", true)
            compare(hexShown(map, 3, 2), Qt.color("red"))
            map.decorations.clearSet("fog")
            compare(hexShown(map, 3, 2), plain)
        }

        function test_sharedByTwoItems() {
            map.decorations = shared
            fore.decorations = shared
            fore.foregroundEnabled = false
            shared.setTint("range", [Qt.point(2, 2)], "blue")
            compare(hexShown(map, 2, 2), Qt.color("blue"))
            show(fore)
            compare(hexShown(fore, 2, 2), Qt.color("blue"))
            shared.removeSet("range")
            const plain = hexShown(fore, 2, 2)
            verify(plain !== Qt.color("blue"))
            show(map)
            compare(hexShown(map, 2, 2), plain)
            fore.foregroundEnabled = true
        }

        function test_foregroundUnderTheOutline() {
            show(fore)
            fore.decorations.setTint("fog", [Qt.point(3, 2)], "red")
            fore.currentHex = Qt.point(3, 2)
            // The foreground covers the map and the decorations...
            compare(hexShown(fore, 2, 2), Qt.color("#00c800"))
            compare(hexShown(fore, 3, 2), Qt.color("#00c800"))
            // ...and the current hex's outline lies over it, on its top edge.
            const centre = fore.centreOf(Qt.point(3, 2))
            compare(shownAt(fore, Qt.point(centre.x, centre.y - 26)), Qt.color("#ffd700"))
        }
    }
}
