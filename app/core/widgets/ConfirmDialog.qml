import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app.core

// A question in a modal card: an optional icon on a round tint of its colour, the title, the
// message, the items declared inside the dialog, and a row of the decline button (outlined)
// and the confirm button (filled with `confirmColor`, rose unless told otherwise), which share
// the width. Without a `declineText` the confirm button is alone. Only the confirm button sends
// confirmed(); both close the dialog, and so do Escape and a press outside (when `dismissible`).
// The dialog's card is named `namePrefix` (a popup is no item of the scene: its card is what
// shows), its title and buttons that followed by "Title", "Decline" and "Confirm" unless
// `declineName` or `confirmName` says otherwise.
Popup {
    id: dialog

    property string title
    property string message
    property string declineText
    property string confirmText
    property string iconName
    property color iconColor: Theme.alertRose
    property color confirmColor: Theme.alertRose
    property bool dismissible: true
    property real maxWidth: 400
    property string namePrefix: "confirmDialog"
    property string declineName: namePrefix + "Decline"
    property string confirmName: namePrefix + "Confirm"
    readonly property bool centred: iconName !== ""
    default property alias content: extra.data

    signal confirmed
    signal declined

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, maxWidth)
    modal: true
    focus: true
    padding: 24
    closePolicy: dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose

    background: Rectangle {
        objectName: dialog.namePrefix
        radius: 20
        color: Theme.surface
        border.width: 1
        border.color: Theme.borderSubtle
    }

    contentItem: Column {
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: dialog.centred
            width: 56
            height: 56
            radius: 28
            color: Theme.withAlpha(dialog.iconColor, Theme.isDark ? 0.2 : 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: dialog.iconName
                size: 28
                color: dialog.iconColor
            }
        }
        Text {
            objectName: dialog.namePrefix + "Title"
            width: parent.width
            horizontalAlignment: dialog.centred ? Text.AlignHCenter : Text.AlignLeft
            text: dialog.title
            font: Theme.font(20, 700)
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            visible: dialog.message !== ""
            horizontalAlignment: dialog.centred ? Text.AlignHCenter : Text.AlignLeft
            text: dialog.message
            font: Theme.font(14)
            lineHeight: 1.4
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Column {
            id: extra

            width: parent.width
            visible: children.length > 0
            spacing: 12
        }
        Row {
            id: buttons

            readonly property real buttonWidth: decline.visible ? (width - spacing) / 2 : width

            width: parent.width
            topPadding: 8
            spacing: 12

            AppButton {
                id: decline

                objectName: dialog.declineName
                width: buttons.buttonWidth
                visible: dialog.declineText !== ""
                variant: "outlined"
                text: dialog.declineText
                onClicked: {
                    dialog.close();
                    dialog.declined();
                }
            }
            T.Button {
                id: confirm

                objectName: dialog.confirmName
                width: buttons.buttonWidth
                implicitHeight: 48
                text: dialog.confirmText
                font: Theme.font(16, 600)
                onClicked: {
                    dialog.close();
                    dialog.confirmed();
                }

                contentItem: Text {
                    text: confirm.text
                    font: confirm.font
                    color: Theme.onPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                background: Rectangle {
                    radius: 14
                    color: confirm.down ? Theme.lowerLightness(dialog.confirmColor, 0.06) : dialog.confirmColor
                    border.width: confirm.visualFocus ? 2 : 0
                    border.color: Theme.textPrimary
                }
            }
        }
    }
}
