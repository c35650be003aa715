pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The steps by which an account is deleted, as the service describes them, and its note. It
// only informs: nothing here deletes anything.
ConfirmDialog {
    id: dialog

    property var steps: []
    property string note
    readonly property real s: Responsive.scale(parent ? parent.width : 400)
    readonly property color accent: Theme.primary

    objectName: "deleteAccountDialog"
    namePrefix: "deleteAccount"
    confirmName: "deleteAccountClose"
    maxWidth: 550 * s + 48
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    iconName: "warning_amber"
    iconColor: Theme.error
    confirmColor: Theme.brandIndigo
    title: qsTr("profile_delete_account_title")
    confirmText: qsTr("profile_close")

    Flickable {
        width: parent.width
        height: Math.min(contentHeight, (dialog.parent ? dialog.parent.height : 600) - 300)
        contentHeight: stepsColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: stepsColumn

            width: parent.width
            spacing: 12

            Text {
                width: parent.width
                text: qsTr("profile_delete_steps_intro")
                font: Theme.font(15, 600)
                color: Theme.textPrimary
                wrapMode: Text.Wrap
            }
            Repeater {
                model: dialog.steps

                delegate: Row {
                    id: stepRow

                    required property string modelData
                    required property int index

                    objectName: "deleteAccountStep_" + (index + 1)
                    width: stepsColumn.width
                    spacing: 12

                    Rectangle {
                        width: 28 * dialog.s
                        height: width
                        radius: width / 2
                        color: Theme.withAlpha(dialog.accent, 0.10)

                        Text {
                            anchors.centerIn: parent
                            text: String(stepRow.index + 1)
                            font: Theme.font(13, 700)
                            color: dialog.accent
                        }
                    }
                    Text {
                        width: stepRow.width - 28 * dialog.s - 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: stepRow.modelData
                        font: Theme.font(14)
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                }
            }
            Rectangle {
                objectName: "deleteAccountNote"
                visible: dialog.note !== ""
                width: parent.width
                height: noteText.height + 24
                radius: 12
                color: Theme.withAlpha(Theme.error, 0.08)
                border.width: 1
                border.color: Theme.withAlpha(Theme.error, 0.3)

                AppIcon {
                    x: 12
                    y: 12
                    name: "info"
                    size: 18
                    color: Theme.error
                }
                Text {
                    id: noteText

                    x: 40
                    y: 12
                    width: parent.width - 52
                    text: dialog.note
                    font: Theme.font(13, 600)
                    color: Theme.error
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
