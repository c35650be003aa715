import QtQuick
import app

// The green "Online" pill of the navigation headers and footer.
Rectangle {
    id: pill

    readonly property color dotColor: Theme.success

    implicitWidth: pillRow.implicitWidth + 16
    implicitHeight: Math.max(22, pillRow.implicitHeight + 6)
    radius: height / 2
    color: Theme.withAlpha(dotColor, Theme.isDark ? 0.16 : 0.12)

    Row {
        id: pillRow

        anchors.centerIn: parent
        spacing: 5

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: pill.dotColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("dash_drawer_online")
            font: Theme.font(11, 700)
            color: Theme.successAdaptive
        }
    }
}
