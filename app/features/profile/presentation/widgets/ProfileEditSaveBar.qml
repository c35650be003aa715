import QtQuick
import app.core

// The save bar of a profile edit screen: "Save Changes", disabled with a progress ring while
// the profile saves or uploads its logo.
Rectangle {
    id: bar

    property bool saving: false

    signal saveClicked

    implicitHeight: 50 + 32
    color: Theme.surface

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.divider
    }
    AppButton {
        objectName: "profileSaveButton"
        x: 16
        y: 16
        width: Math.min(parent.width - 32, 800)
        anchors.horizontalCenter: parent.horizontalCenter
        height: 50
        enabled: !bar.saving
        text: bar.saving ? "" : qsTr("save_changes")
        onClicked: bar.saveClicked()

        BusySpinner {
            anchors.centerIn: parent
            visible: bar.saving
            width: 20
            height: 20
        }
    }
}
