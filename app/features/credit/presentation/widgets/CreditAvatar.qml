import QtQuick
import app.core

// A customer's initials in a circle tinted and ringed with the account's colour (on the credit
// band, a white circle).
Rectangle {
    id: avatar

    property string initials
    property color tint: Theme.info
    property real size: 44
    property bool bandStyle: false

    width: size
    height: size
    radius: size / 2
    color: bandStyle ? Theme.onPrimary : Theme.withAlpha(tint, 0.15)
    border.width: 2
    border.color: bandStyle ? Theme.withAlpha(Theme.onPrimary, 0.6) : tint

    Text {
        anchors.centerIn: parent
        text: avatar.initials
        font: Theme.font(Math.round(avatar.size * 0.34), 800)
        color: avatar.tint
    }
}
