import QtQuick
import app.core

// One metric of the sales panel: its icon, its label over its value.
Rectangle {
    id: card

    property string label
    property string value
    property string iconName

    height: 72
    radius: 12
    color: Theme.surfaceMuted

    Row {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: card.iconName
            size: 18
            color: DashboardPalette.color("indigo", Theme.isDark)
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 26
            spacing: 2

            Text {
                width: parent.width
                text: card.label
                font: Theme.font(11, 500)
                color: Theme.textTertiary
                elide: Text.ElideRight
            }
            Text {
                objectName: "analyticsMetricValue"
                width: parent.width
                text: card.value
                font: Theme.font(14, 800)
                color: Theme.textPrimary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }
}
