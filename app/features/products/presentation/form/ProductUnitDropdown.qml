pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core

// The product's unit: the label, a filled box with the unit's text and an arrow that turns
// while the list is open, and the list itself floating below the box (at most 280 high). The
// chosen unit's row is bold, in the accent colour and checked; a tap on a row chooses it.
Column {
    id: picker

    property var units: []
    property string selected: "pcs"
    readonly property color accent: Theme.primary

    signal chosen(string unit)

    objectName: "productUnitDropdown"
    spacing: 6

    Text {
        width: parent.width
        text: qsTr("unit")
        font: Theme.font(13, 600)
        color: Theme.textPrimary
        elide: Text.ElideRight
    }
    Rectangle {
        id: box

        objectName: "productUnitBox"
        width: parent.width
        height: 48
        radius: 12
        color: Theme.surfaceMuted
        border.width: list.opened ? 2 : 1
        border.color: list.opened ? picker.accent : Theme.border

        Text {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 50
            objectName: "productUnitText"
            text: qsTr("unit_" + picker.selected)
            font: Theme.font(15)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            color: Theme.textSecondary
            rotation: list.opened ? 180 : 0

            Behavior on rotation {
                NumberAnimation {
                    duration: 200
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: list.opened ? list.close() : list.open()
        }
    }

    Popup {
        id: list

        objectName: "productUnitList"
        y: box.y + box.height + 4
        width: box.width
        height: Math.min(280, rows.contentHeight + 2)
        padding: 1
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        background: Rectangle {
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.border
        }

        contentItem: ListView {
            id: rows

            clip: true
            model: picker.units
            boundsBehavior: Flickable.StopAtBounds

            delegate: Rectangle {
                id: row

                required property string modelData
                required property int index
                readonly property bool current: row.modelData === picker.selected

                objectName: "productUnitOption_" + row.modelData
                width: ListView.view.width
                height: 44
                color: row.current ? Theme.withAlpha(picker.accent, 0.08) : "transparent"

                Rectangle {
                    visible: row.index > 0
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
                Text {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 56
                    text: qsTr("unit_" + row.modelData)
                    font: Theme.font(15, row.current ? 700 : 400)
                    color: row.current ? picker.accent : Theme.textPrimary
                    elide: Text.ElideRight
                }
                AppIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.current
                    name: "check"
                    size: 20
                    color: picker.accent
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        list.close();
                        picker.chosen(row.modelData);
                    }
                }
            }
        }
    }
}
