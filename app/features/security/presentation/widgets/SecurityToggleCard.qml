import QtQuick
import QtQuick.Controls.Basic
import app

// A card with an icon tile, a title over a subtitle and a switch in the accent colour.
Rectangle {
    id: card

    property string title
    property string subtitle
    property string icon
    property bool checked: false
    property color accentColor: "#F59E0B"
    property alias toggle: toggle

    // The user moved the switch; the card shows `checked` again until its owner changes it.
    signal toggled(bool value)

    implicitHeight: row.implicitHeight + 36
    radius: 22
    color: Theme.isDark ? Theme.card : Theme.surface
    border.width: 1
    border.color: Theme.borderSubtle

    Row {
        id: row

        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 36
        spacing: 14

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 46
            height: 46
            radius: 14
            color: Theme.withAlpha(card.accentColor, 0.14)

            AppIcon {
                anchors.centerIn: parent
                name: card.icon
                size: 24
                color: card.accentColor
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 46 - toggle.width - 2 * parent.spacing
            spacing: 4

            Text {
                width: parent.width
                text: card.title
                font: Theme.font(15, 700)
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
            }

            Text {
                width: parent.width
                text: card.subtitle
                font: Theme.font(13)
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
        }

        Switch {
            id: toggle

            anchors.verticalCenter: parent.verticalCenter
            checked: card.checked
            onToggled: {
                const wanted = checked;
                checked = Qt.binding(() => card.checked);
                card.toggled(wanted);
            }

            indicator: Rectangle {
                implicitWidth: 48
                implicitHeight: 28
                x: toggle.leftPadding
                y: (toggle.height - height) / 2
                radius: 14
                color: toggle.checked ? card.accentColor : Theme.border

                Rectangle {
                    x: toggle.checked ? parent.width - width - 3 : 3
                    y: 3
                    width: 22
                    height: 22
                    radius: 11
                    color: "white"

                    Behavior on x {
                        NumberAnimation {
                            duration: 150
                        }
                    }
                }
            }
        }
    }
}
