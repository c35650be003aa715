import QtQuick
import app.core

// The round avatar of the navigation headers, showing initials.
Rectangle {
    property string initials
    property color textColor: Theme.onPrimary

    implicitWidth: 44
    implicitHeight: 44
    radius: width / 2

    Text {
        objectName: "navAvatarInitials"
        anchors.centerIn: parent
        text: parent.initials
        font: Theme.font(16, 800)
        color: parent.textColor
    }
}
