import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import app

// The dashboard's yes/no question: a bold title, a message, a text button that declines and a
// rose button that confirms. Closing it any other way (Escape, a press outside) declines.
Popup {
    id: dialog

    property string title
    property string message
    property string declineText
    property string confirmText
    property string namePrefix: "confirmDialog"

    signal confirmed

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    objectName: namePrefix

    background: Rectangle {
        radius: 20
        color: Theme.surface
        border.width: 1
        border.color: Theme.borderSubtle
    }

    contentItem: Column {
        spacing: 12

        AppText {
            width: parent.width
            textStyle: "titleLarge"
            fontWeight: 700
            text: dialog.title
            wrapMode: Text.Wrap
        }
        AppText {
            width: parent.width
            textStyle: "bodyMedium"
            color: Theme.textSecondary
            text: dialog.message
            wrapMode: Text.Wrap
        }
        Row {
            anchors.right: parent.right
            topPadding: 12
            spacing: 8

            AppButton {
                objectName: dialog.namePrefix + "Decline"
                variant: "text"
                text: dialog.declineText
                onClicked: dialog.close()
            }
            T.Button {
                id: confirmButton

                objectName: dialog.namePrefix + "Confirm"
                implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
                implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
                leftPadding: 20
                rightPadding: 20
                topPadding: 10
                bottomPadding: 10
                text: dialog.confirmText
                font: Theme.font(15, 600)
                onClicked: {
                    dialog.close();
                    dialog.confirmed();
                }

                contentItem: Text {
                    text: confirmButton.text
                    font: confirmButton.font
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                }
                background: Rectangle {
                    radius: 12
                    color: Theme.alertRose

                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: "white"
                        opacity: confirmButton.down ? 0.16 : confirmButton.hovered ? 0.08 : 0
                    }
                }
            }
        }
    }
}
