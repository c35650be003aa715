import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app

// Asks before signing out. confirmed() only for "Sign Out"; Cancel, Escape and a press outside
// close it without signing out.
Popup {
    id: dialog

    readonly property real s: Responsive.scale(parent ? parent.width : 400)
    readonly property color accent: Theme.isDark ? Theme.lightIndigo : Theme.brandIndigo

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
            text: "Sign Out?"
            font: Theme.font(20, 700)
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Are you sure you want to sign out? You will need to enter your credentials to access your store again."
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
                text: "Cancel"
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "signOutConfirm"
                width: (parent.width - 12) / 2
                text: "Sign Out"
                onClicked: {
                    dialog.close();
                    dialog.confirmed();
                }
            }
        }
    }
}
