import QtQuick
import app.core

// A change the service worded ("+12.5%"): rising in green when the direction is "up", falling
// in rose for any other direction. Nothing for an empty trend or "0%".
Rectangle {
    id: badge

    property string trend
    property string direction
    property bool compact: false
    readonly property bool rises: direction === "up"
    readonly property color tone: rises ? Theme.successAdaptive : Theme.error

    visible: trend !== "" && trend !== "0%"
    implicitWidth: visible ? row.implicitWidth + (compact ? 10 : 14) : 0
    implicitHeight: visible ? (compact ? 20 : 24) : 0
    radius: height / 2
    color: Theme.withAlpha(tone, 0.12)
    border.width: 1
    border.color: Theme.withAlpha(tone, 0.25)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 2

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: badge.rises ? "trending_up" : "trending_down"
            size: badge.compact ? 12 : 14
            color: badge.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.trend
            font: Theme.font(badge.compact ? 10 : 12, 700)
            color: badge.tone
        }
    }
}
