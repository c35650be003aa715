import QtQuick
import app.core
import app.features.auth

// The flag of a country option: its emoji where the system has a colour emoji font, otherwise
// a small badge with the ISO code, so a missing font never shows empty boxes.
Item {
    id: flag

    // The flag emoji and the ISO code of the country.
    property string flagText
    property string isoCode
    readonly property bool emojiDrawn: AuthKit.hasEmojiFont

    implicitWidth: emojiDrawn ? emoji.implicitWidth : badge.width
    implicitHeight: 22

    Text {
        id: emoji

        anchors.verticalCenter: parent.verticalCenter
        visible: flag.emojiDrawn
        text: flag.flagText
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
            text: flag.isoCode
            font: Theme.font(11, 800)
            color: Theme.primary
        }
    }
}
