import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// A header icon button with a count badge ("99+" from 100; none at 0).
AbstractButton {
    id: button

    readonly property real textScale: TextScaleScope.factor
    property string iconName
    property int count: 0
    property string tip

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    Accessible.name: tip

    background: Rectangle {
        radius: 12
        color: button.down ? Theme.surfaceMuted : Theme.surface
        border.width: button.visualFocus ? 2 : 1
        border.color: button.visualFocus ? PosRules.accent(Theme.isDark) : Theme.borderSubtle
    }
    contentItem: AppIcon {
        name: button.iconName
        size: 22
        color: Theme.textSecondary
    }

    Rectangle {
        objectName: button.objectName + "Badge"
        visible: button.count > 0
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: -4
        anchors.topMargin: -4
        height: 18
        width: Math.max(18, badgeText.implicitWidth + 8)
        radius: 9
        color: PosRules.accent(Theme.isDark)

        Text {
            id: badgeText

            anchors.centerIn: parent
            text: button.count >= 100 ? "99+" : String(button.count)
            color: Theme.onPrimary
            font: Theme.font(Math.round(10 * button.textScale), 700)
        }
    }
}
