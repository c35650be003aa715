import QtQuick
import app.core
import app.features.auth

// The flag of a country option: its emoji where the system has a colour emoji font, otherwise
// a small badge with the ISO code, so a missing font never shows empty boxes.
Item {
    id: flag

    property var country
    readonly property bool emojiDrawn: AuthKit.hasEmojiFont

    implicitWidth: emojiDrawn ? emoji.implicitWidth : badge.width
    implicitHeight: 22

    Text {
        id: emoji

        anchors.verticalCenter: parent.verticalCenter
        visible: flag.emojiDrawn
        text: flag.country ? flag.country.flag : ""
        font.pixelSize: 18
    }

    Rectangle {
        id: badge

        anchors.verticalCenter: parent.verticalCenter
        visible: !flag.emojiDrawn
        width: 28
        height: 20
        radius: 5
        color: Theme.primarySoft
        border.width: 1
        border.color: Theme.withAlpha(Theme.primary, 0.3)

        Text {
            anchors.centerIn: parent
            text: flag.country ? flag.country.iso : ""
            font: Theme.font(11, 800)
            color: Theme.primary
        }
    }
}
