// SPDX-License-Identifier: MIT
// Paint terrain on a map: pick a terrain on the right, click or drag with
// the left button to paint, drag with the middle or right button (or one
// finger) to pan, pinch or Ctrl+wheel to zoom, arrows to move the current hex.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import HexMap

ApplicationWindow {
    id: window
    required property MapDocument document
    property int terrain: 2
    property int revision: 0

    width: 1100; height: 720
    visible: true
    title: qsTr("HexMap in QML: %1 x %2 hexes").arg(document.columns).arg(document.rows)

    function paint(columnRow) {
        if (columnRow.x > 0 && document.cell(columnRow).terrain !== terrain)
            document.setTerrain(columnRow, terrain)
    }

    Shortcut { sequences: [StandardKey.Quit]; onActivated: Qt.quit() }
    Shortcut { sequences: [StandardKey.Undo]; onActivated: window.document.undo() }
    Shortcut { sequences: [StandardKey.Redo]; onActivated: window.document.redo() }
    Connections {
        target: window.document
        function onChanged() { ++window.revision }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        MapView {
            id: map
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            document: window.document
            panButtons: Qt.MiddleButton | Qt.RightButton
            onHexPressed: (columnRow, button) => {
                if (button !== Qt.LeftButton)
                    return
                window.document.beginEdit(qsTr("Paint"))
                window.paint(columnRow)
            }
            onHexHovered: (columnRow) => { if (pressed) window.paint(columnRow) }
            onPressedChanged: if (!pressed) window.document.endEdit()
        }

        Pane {
            Layout.preferredWidth: 250
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                spacing: 8

                Label { text: qsTr("Hovered hex"); font.bold: true }
                GridLayout {
                    id: readout
                    // Read again when the pointer moves or the map changes.
                    property var cell: { window.revision; return document.cell(map.hoveredHex) }
                    columns: 2
                    Label { text: qsTr("Hex") }
                    Label {
                        text: readout.cell.onGrid
                              ? readout.cell.label + "  (" + map.hoveredHex.x + ", " + map.hoveredHex.y + ")"
                              : qsTr("off the map")
                    }
                    Label { text: qsTr("Terrain") }
                    Label { text: readout.cell.terrainName || "-" }
                    Label { text: qsTr("Cost") }
                    Label { text: readout.cell.onGrid ? readout.cell.movementCost : "-" }
                    Label { text: qsTr("Height") }
                    Label { text: readout.cell.onGrid ? readout.cell.value : "-" }
                }

                Label { text: qsTr("Paint with"); font.bold: true; Layout.topMargin: 12 }
                ButtonGroup { id: terrainGroup }
                Repeater {
                    model: document.terrains
                    delegate: RadioButton {
                        required property var modelData
                        required property int index
                        checked: index === window.terrain
                        ButtonGroup.group: terrainGroup
                        onClicked: window.terrain = index
                        text: modelData.name
                        contentItem: RowLayout {
                            Rectangle {
                                Layout.leftMargin: 28
                                width: 18; height: 18
                                color: modelData.color; border.color: "#444"
                            }
                            Label { text: modelData.name }
                        }
                    }
                }

                RowLayout {
                    Layout.topMargin: 12
                    Button { text: qsTr("Undo"); enabled: document.canUndo; onClicked: document.undo() }
                    Button { text: qsTr("Redo"); enabled: document.canRedo; onClicked: document.redo() }
                }
                RowLayout {
                    Button { text: "−"; implicitWidth: 40; onClicked: map.zoomOut() }
                    Label {
                        text: Math.round(map.zoom * 100) + " %"
                        horizontalAlignment: Text.AlignHCenter
                        Layout.preferredWidth: 50
                    }
                    Button { text: "+"; implicitWidth: 40; onClicked: map.zoomIn() }
                    Button { text: qsTr("Fit"); onClicked: map.fitToView() }
                }
                Item { Layout.fillHeight: true }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: "#555"
                    text: map.currentHex.x > 0
                          ? qsTr("Current hex: %1, %2").arg(map.currentHex.x).arg(map.currentHex.y)
                          : qsTr("Click a hex or press an arrow key.")
                }
            }
        }
    }
}
