import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app

// Asks before signing out. confirmed() only for "Sign Out"; Cancel, Escape and a press outside
// close it without signing out.
Popup {
    id: dialog

    readonly property real s: Responsive.scale(parent ? parent.width : 400)
    readonly property color accent: Theme.primary

    signal confirmed

    objectName: "signOutDialog"
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400 * s)
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 20
        color: Theme.surface
        border.width: 1
        border.color: Theme.borderSubtle
    }

    contentItem: Column {
        spacing: 14

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "logout"
            size: 40
            color: dialog.accent
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("profile_sign_out_title")
            font: Theme.font(20, 700)
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("profile_sign_out_message")
            font: Theme.font(14)
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
        Row {
            width: parent.width
            topPadding: 6
            spacing: 12

            AppButton {
                objectName: "signOutCancel"
                width: (parent.width - 12) / 2
                variant: "outlined"
                text: qsTr("cancel")
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "signOutConfirm"
                width: (parent.width - 12) / 2
                text: qsTr("sec_sign_out")
                onClicked: {
                    dialog.close();
                    dialog.confirmed();
                }
            }
        }
    }
}
