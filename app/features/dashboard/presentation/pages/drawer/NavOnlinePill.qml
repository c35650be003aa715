import QtQuick
import app.core

// The connection pill of the navigation headers and footer: green "Online" once the service has
// answered, red "Offline" after a call that got no answer, hidden until a call has ended.
Rectangle {
    id: pill

    readonly property bool offline: ConnectionStatus.state === ConnectionStatus.Unreachable
    readonly property color dotColor: offline ? Theme.error : Theme.success

    objectName: "navOnlinePill"
    visible: ConnectionStatus.state !== ConnectionStatus.Unknown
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
            objectName: "navOnlinePillText"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.offline ? qsTr("dash_drawer_offline") : qsTr("dash_drawer_online")
            font: Theme.font(11, 700)
            color: pill.offline ? Theme.error : Theme.successAdaptive
        }
    }
}
