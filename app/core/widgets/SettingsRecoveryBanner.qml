import QtQuick
import app.core

// Told once, over whatever screen start-up opened, when the settings file could not be read:
// the app started without it, and where that file now lies. Stays until the user dismisses it.
Rectangle {
    id: banner

    readonly property real textScale: TextScaleScope.factor

    objectName: "settingsRecoveryBanner"
    visible: SettingsFileRecovery.shown
    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Theme.warningContainer
    border.width: 1
    border.color: Theme.warning

    // The screen below takes no press through the banner.
    MouseArea {
        anchors.fill: parent
    }
    Column {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 6

        Text {
            width: parent.width
            text: qsTr("settings_file_unreadable_title")
            color: Theme.onWarningContainer
            wrapMode: Text.Wrap
            font: Theme.font(Math.round(15 * banner.textScale), 700)
        }
        Text {
            objectName: "settingsRecoveryText"
            width: parent.width
            text: I18n.trArgs(SettingsFileRecovery.messageKey, {
                "path": SettingsFileRecovery.path
            })
            color: Theme.textPrimary
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font: Theme.font(Math.round(13 * banner.textScale), 500)
        }
        AppButton {
            objectName: "settingsRecoveryDismiss"
            anchors.right: parent.right
            variant: "text"
            text: qsTr("settings_file_unreadable_dismiss")
            onClicked: SettingsFileRecovery.dismiss()
        }
    }
}
