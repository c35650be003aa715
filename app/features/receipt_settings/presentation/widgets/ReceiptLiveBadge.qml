import QtQuick
import app.core

// A green dot and "LIVE" on a pale green pill.
Rectangle {
    implicitWidth: badgeRow.implicitWidth + 16
    implicitHeight: 24
    radius: 12
    color: Theme.withAlpha(Theme.success, 0.14)

    Row {
        id: badgeRow

        anchors.centerIn: parent
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 4
            color: Theme.success
        }
        Text {
            text: I18n.tr("receipt_live_badge")
            font: Theme.font(11, 700)
            color: Theme.success
        }
    }
}
