import QtQuick
import app.core

// One entry of a glass bottom bar: an icon over a one-line label, filling its slot. Active, the
// icon is the activeIcon in the brand colour inside a highlighted pill, slightly larger; with
// showDot a small dot under the icon fades in. Changes animate over 200 ms. A tap anywhere on
// the entry calls tapped(), and reaches nothing under the entry.
Item {
    id: item

    property string icon
    property string activeIcon: icon
    property string label
    property bool isActive: false
    property bool showDot: false
    readonly property color brand: Theme.isDark ? Theme.lightIndigo : Theme.deepIndigo
    readonly property int changeMs: Theme.reducedMotion ? 0 : 200

    signal tapped

    implicitWidth: 64
    implicitHeight: column.implicitHeight + 8

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 2

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 26
            height: 26

            SoftShadow {
                anchors.centerIn: parent
                width: 40
                height: 28
                radius: 14
                blur: 12
                color: Theme.withAlpha(item.brand, Theme.isDark ? 0.35 : 0.25)
                opacity: item.isActive ? 1 : 0
            }
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 28
                radius: 14
                color: Theme.withAlpha(item.brand, Theme.isDark ? 0.32 : 0.22)
                border.width: 1
                border.color: Theme.withAlpha(item.brand, Theme.isDark ? 0.45 : 0.35)
                opacity: item.isActive ? 1 : 0

                Behavior on opacity  {
                    NumberAnimation {
                        duration: item.changeMs
                        easing.type: Easing.OutCubic
                    }
                }
            }
            AppIcon {
                anchors.centerIn: parent
                name: item.isActive ? item.activeIcon : item.icon
                size: 22
                color: item.isActive ? item.brand : Theme.textSecondary
                scale: item.isActive ? 1.08 : 1

                Behavior on scale  {
                    NumberAnimation {
                        duration: item.changeMs
                        easing.type: Easing.OutCubic
                    }
                }
                Behavior on color  {
                    ColorAnimation {
                        duration: item.changeMs
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }
        // The dot under the icon, fully shown while active.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: item.showDot
            width: 5
            height: 5
            radius: 2.5
            color: item.brand
            opacity: item.isActive ? 1 : 0

            SoftShadow {
                anchors.fill: parent
                z: -1
                radius: 2.5
                blur: 6
                color: Theme.withAlpha(item.brand, 0.6)
            }

            Behavior on opacity  {
                NumberAnimation {
                    duration: item.changeMs
                    easing.type: Easing.OutCubic
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: item.label
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(11, item.isActive ? 800 : 500, item.isActive ? 0.2 : 0)
            color: item.isActive ? Theme.textPrimary : Theme.textSecondary
        }
    }

    // Takes the press for itself: the bar floats over the page, and a press it only watched would
    // go on to the card drawn under it.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onTapped: item.tapped()
    }
}
