pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Daily, weekly and monthly as a segmented control; `chosen(tab)` on a tap.
Rectangle {
    id: control

    property int activeTab: 0

    signal chosen(int tab)

    implicitWidth: segments.implicitWidth + 6
    height: 32
    radius: 10
    color: Theme.surfaceMuted

    Row {
        id: segments

        anchors.centerIn: parent
        spacing: 2

        Repeater {
            model: ["daily", "weekly", "monthly"]

            Rectangle {
                id: segment

                required property string modelData
                required property int index
                readonly property bool active: index === control.activeTab

                objectName: "analyticsTab_" + modelData
                width: label.implicitWidth + 20
                height: 26
                radius: 8
                color: active ? (Theme.isDark ? Theme.card : Theme.onPrimary) : "transparent"

                Text {
                    id: label

                    anchors.centerIn: parent
                    text: I18n.tr(segment.modelData)
                    font: Theme.font(12, segment.active ? 700 : 500)
                    color: segment.active ? Theme.textPrimary : Theme.textSecondary
                }
                TapHandler {
                    onTapped: control.chosen(segment.index)
                }
            }
        }
    }
}
