import QtQuick
import app.core

// A comparison card without rows: its icon, faint, over "No data available".
Column {
    property string iconName

    topPadding: 24
    bottomPadding: 24
    spacing: 8

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: parent.iconName
        size: 44
        color: Theme.withAlpha(Theme.textSecondary, 0.4)
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("reports_no_data")
        font: Theme.font(13, 600)
        color: Theme.textSecondary
    }
}
