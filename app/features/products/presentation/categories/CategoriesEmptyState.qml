import QtQuick
import app

// An icon, a title, an optional subtitle and one action, at the top centre.
Column {
    id: state

    property string iconName
    property color iconColor: Theme.textTertiary
    property string title
    property string subtitle
    property string actionText

    signal action

    spacing: 12
    topPadding: 48

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: state.iconName
        size: 48
        color: state.iconColor
    }
    Text {
        objectName: "categoriesEmptyTitle"
        width: state.width
        horizontalAlignment: Text.AlignHCenter
        text: state.title
        font: Theme.font(16, 700)
        color: Theme.textPrimary
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
    Text {
        width: state.width
        visible: state.subtitle !== ""
        horizontalAlignment: Text.AlignHCenter
        text: state.subtitle
        font: Theme.font(13)
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
    AppButton {
        objectName: "categoriesEmptyAction"
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "add"
        text: state.actionText
        onClicked: state.action()
    }
}
