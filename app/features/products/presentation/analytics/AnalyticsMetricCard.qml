import QtQuick
import app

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
        anchors.margins: 12
        spacing: 10

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: card.iconName
            size: 22
            color: DashboardPalette.color("indigo", Theme.isDark)
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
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
                font: Theme.font(15, 800)
                color: Theme.textPrimary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }
}
