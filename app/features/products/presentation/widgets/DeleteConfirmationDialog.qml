import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import app

// The yes/no question before something is deleted: a rose badge, the title and message of
// their text keys, Cancel and Delete. `answered(true)` comes from Delete, `answered(false)`
// from Cancel; a press outside (when `dismissible`) or Escape closes it without an answer.
Popup {
    id: dialog

    property string titleKey
    property string messageKey
    property bool dismissible: true

    signal answered(bool confirmed)

    objectName: "deleteConfirmationDialog"
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    modal: true
    focus: true
    padding: 24
    closePolicy: dialog.dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose

    background: Rectangle {
        radius: 24
        color: Theme.surface
    }

    contentItem: Column {
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            radius: 28
            color: Theme.isDark ? "#33EF4444" : "#FEE2E2"

            AppIcon {
                anchors.centerIn: parent
                name: "delete"
                size: 28
                color: "#F43F5E"
            }
        }
        Text {
            objectName: "deleteDialogTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr(dialog.titleKey)
            font: Theme.font(18, 800)
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr(dialog.messageKey)
            font: Theme.font(13)
            lineHeight: 1.5
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Row {
            width: parent.width
            topPadding: 12
            spacing: 12

            AppButton {
                objectName: "deleteDialogCancel"
                width: (parent.width - parent.spacing) / 2
                variant: "outlined"
                text: qsTr("cancel")
                onClicked: {
                    dialog.close();
                    dialog.answered(false);
                }
            }
            T.Button {
                id: confirm

                objectName: "deleteDialogConfirm"
                width: (parent.width - parent.spacing) / 2
                implicitHeight: 48
                text: qsTr("delete")
                font: Theme.font(15, 700)
                onClicked: {
                    dialog.close();
                    dialog.answered(true);
                }

                contentItem: Text {
                    text: confirm.text
                    font: confirm.font
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                background: Rectangle {
                    radius: 12
                    color: confirm.down ? Qt.darker("#F43F5E", 1.1) : "#F43F5E"
                }
            }
        }
    }
}
