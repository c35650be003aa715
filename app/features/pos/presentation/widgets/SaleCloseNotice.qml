import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// Over the whole window while a close waits for a sale's answer: says why the window stays and
// for how long at most, and takes every tap meanwhile.
Rectangle {
    id: notice

    objectName: "saleCloseNotice"
    visible: SaleCloseGuard.waiting
    color: Theme.withAlpha(Theme.scrim, 0.45)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(420, notice.width - 48)
        height: content.implicitHeight + 40
        radius: 16
        color: Theme.card
        border.width: 1
        border.color: Theme.borderSubtle

        Row {
            id: content

            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 14

            BusyIndicator {
                id: spinner

                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                running: notice.visible
            }
            Text {
                objectName: "saleCloseNoticeText"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - spinner.width - parent.spacing
                text: I18n.trArgs("pos_close_waits_for_sale", {
                    "seconds": String(SaleCloseGuard.longestWaitSeconds)
                })
                wrapMode: Text.Wrap
                color: Theme.textPrimary
                font: Theme.font(14, 600)
            }
        }
    }
}
