import QtQuick
import app.core

// A way to reach support: the icon, the title over the value and a trailing icon; the whole
// card reacts to a tap.
HelpCard {
    id: card

    property string title
    property string value
    property string iconName
    property color iconColor: Theme.brandIndigo
    property string trailingIcon: "open_in_new"
    property color trailingColor: Theme.textTertiary

    signal clicked

    implicitHeight: Math.max(box.height, texts.implicitHeight) + 28
    color: tap.pressed ? Theme.mix(Theme.card, iconColor, 0.06) : Theme.card

    HelpIconBox {
        id: box

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        iconName: card.iconName
        iconColor: card.iconColor
    }

    Column {
        id: texts

        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: card.title
            font: Theme.font(15, 600)
            color: Theme.textPrimary
            wrapMode: Text.WordWrap
        }

        Text {
            width: parent.width
            text: card.value
            font: Theme.font(13)
            color: Theme.textTertiary
            elide: Text.ElideRight
        }
    }

    AppIcon {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: card.trailingIcon
        size: 20
        color: card.trailingColor
    }

    TapHandler {
        id: tap

        onTapped: card.clicked()
    }
}
