import QtQuick
import app.core

// "Continue with Google": an outlined button with a G mark. It has no action, so it is always
// shown disabled.
Item {
    id: social

    property string label: qsTr("signin_continue_with_google")

    implicitWidth: 320
    implicitHeight: 52
    opacity: 0.6

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.background
        border.width: 1
        border.color: Theme.border
    }

    Row {
        anchors.centerIn: parent
        spacing: 10

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "G"
            font: Theme.font(19, 800)
            color: Theme.googleBlue
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: social.label
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
    }
}
