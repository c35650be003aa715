import QtQuick
import QtQuick.Controls.Basic
import app

// An order list's header: an optional back button, the title over the subtitle, and an
// optional trailing view.
Item {
    id: header

    readonly property real textScale: TextScaleScope.factor
    property string title
    property string subtitle
    property bool showBack: true
    default property alias trailing: trailingSlot.data

    signal backRequested

    implicitHeight: 56

    AbstractButton {
        id: back

        objectName: "orderListBack"
        visible: header.showBack
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 40 : 0
        height: 40
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("pos_back_to_cart")
        background: Rectangle {
            radius: 12
            color: Theme.withAlpha(PosRules.accent(Theme.isDark), 0.12)
            border.width: back.visualFocus ? 2 : 0
            border.color: PosRules.accent(Theme.isDark)
        }
        contentItem: AppIcon {
            name: "arrow_back"
            size: 20
            color: PosRules.accent(Theme.isDark)
        }
        onClicked: header.backRequested()
    }
    Column {
        anchors.left: back.right
        anchors.leftMargin: header.showBack ? 12 : 0
        anchors.right: trailingSlot.left
        anchors.verticalCenter: parent.verticalCenter

        Text {
            width: parent.width
            text: header.title
            color: Theme.textPrimary
            font: Theme.font(Math.round(22 * header.textScale), 800)
            elide: Text.ElideRight
        }
        Text {
            objectName: "orderListSubtitle"
            width: parent.width
            text: header.subtitle
            color: Theme.textSecondary
            font: Theme.font(Math.round(13 * header.textScale), 500)
            elide: Text.ElideRight
        }
    }
    Item {
        id: trailingSlot

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
