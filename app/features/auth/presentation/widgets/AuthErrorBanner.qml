import QtQuick
import app.core

// The error banner of the signed-out forms: an error icon, the title "Login needs attention"
// and the message; the message "Unauthorized" alone shows as one line. A new message plays the
// entrance again (fade, drop by 12 and grow from 0.96 over 360 ms); the same message does not.
Item {
    id: banner

    property string message
    property real entrance: 1
    readonly property bool oneLine: message === "Unauthorized"

    implicitWidth: 320
    implicitHeight: row.implicitHeight + 24
    opacity: Math.max(0, Math.min(1, entrance))
    transform: [
        Scale {
            origin.x: banner.width / 2
            origin.y: 0
            xScale: 0.96 + 0.04 * banner.entrance
            yScale: xScale
        },
        Translate {
            y: 12 * (1 - banner.entrance)
        }
    ]
    onMessageChanged: {
        if (Theme.reducedMotion)
            return;
        entranceAnimation.restart();
    }
    Component.onCompleted: {
        if (!Theme.reducedMotion)
            entranceAnimation.restart();
    }

    NumberAnimation {
        id: entranceAnimation

        target: banner
        property: "entrance"
        from: 0
        to: 1
        duration: 360
        easing.type: Easing.OutBack
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.withAlpha(Theme.error, Theme.isDark ? 0.16 : 0.08)
        border.width: 1
        border.color: Theme.withAlpha(Theme.error, 0.35)
    }

    Row {
        id: row

        x: 14
        y: 12
        width: banner.width - 28
        spacing: 10

        AppIcon {
            name: "error_outline"
            size: 20
            color: Theme.error
        }

        Column {
            width: row.width - 30
            spacing: 2

            Text {
                width: parent.width
                text: banner.oneLine ? "Unauthorized" : "Login needs attention"
                wrapMode: Text.WordWrap
                font: Theme.font(13, 800)
                color: Theme.error
                textFormat: Text.PlainText
            }

            Text {
                objectName: "authErrorMessage"
                width: parent.width
                visible: !banner.oneLine
                text: banner.message
                wrapMode: Text.WordWrap
                font: Theme.font(13, 600)
                color: Theme.textSecondary
                textFormat: Text.PlainText
            }
        }
    }
}
