import QtQuick
import QtQuick.Controls
import app.core

// A switch row: the title over a muted subtitle, the switch at the right in the accent colour.
// Moving the switch sends toggled(wanted); it shows `checked` again until its owner changes it.
// The switch is named after the tile followed by "Switch".
Item {
    id: tile

    property string title
    property string subtitle
    property bool checked
    property color accent: Theme.primary

    signal toggled(bool on)

    implicitHeight: Math.max(texts.implicitHeight, 32) + 8

    Column {
        id: texts

        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: tile.title
            font: Theme.font(14, 600)
            color: Theme.textPrimary
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            text: tile.subtitle
            font: Theme.font(12)
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
    }

    Switch {
        id: toggle

        objectName: tile.objectName + "Switch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: tile.checked
        onToggled: {
            const wanted = checked;
            checked = Qt.binding(() => tile.checked);
            tile.toggled(wanted);
        }

        indicator: Rectangle {
            implicitWidth: 44
            implicitHeight: 26
            x: toggle.leftPadding
            y: (toggle.height - height) / 2
            radius: 13
            color: toggle.checked ? tile.accent : Theme.border

            Rectangle {
                x: toggle.checked ? parent.width - width - 3 : 3
                y: 3
                width: 20
                height: 20
                radius: 10
                color: Theme.onPrimary

                Behavior on x {
                    NumberAnimation {
                        duration: 150
                    }
                }
            }
        }
    }
}
