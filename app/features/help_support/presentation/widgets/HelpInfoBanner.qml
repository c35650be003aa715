import QtQuick
import app.core

// A card with an information icon and a short text beside it.
HelpCard {
    id: banner

    property string text

    implicitHeight: Math.max(box.height, label.implicitHeight) + 28

    HelpIconBox {
        id: box

        x: 14
        y: 14
        width: 32
        height: 32
        radius: 10
        iconName: "info"
        iconSize: 18
    }

    Text {
        id: label

        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 14
        text: banner.text
        font: Theme.font(13)
        lineHeight: 1.45
        color: Theme.textSecondary
        wrapMode: Text.WordWrap
    }
}
