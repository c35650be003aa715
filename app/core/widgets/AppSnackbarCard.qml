import QtQuick
import app.core

// The card of one toast: an accent bar, the type's icon badge, the title and message, a close
// button and a progress bar of the time left, over a darker backing. It plays in when made and
// plays out once playingOut turns true (then playedOut()); the close button asks for
// closeRequested(), and swiping it sideways for swipedAway().
Item {
    id: card

    property string message
    property string title
    property string type: "info"
    property string icon: AppSnackbar.iconFor(message, type)
    property int duration: 3000
    property string incoming: "slideVertical"
    property string outgoing: "fade"
    property string position: "bottom"
    property bool playingOut: false
    readonly property var typePalette: AppSnackbar.paletteFor(type)
    readonly property color accent: typePalette.accent
    readonly property color deep: typePalette.deep
    readonly property color tint: Theme[typePalette.tintRole]
    // Title and close icon: the deep shade, which needs the light card; the dark theme's card
    // takes the brighter main colour.
    readonly property color strong: Theme.isDark ? accent : deep

    // 0 hidden .. 1 shown, driven by the incoming, then the outgoing animation.
    property real incomingValue: 0
    property real outgoingValue: 0
    readonly property real shown: playingOut ? 1 - outgoingValue : incomingValue
    readonly property string animation: playingOut ? outgoing : incoming
    readonly property real awayFromEdge: position === "top" ? -1 : 1
    property real remaining: 1
    property real dragX: 0

    signal closeRequested
    signal swipedAway
    signal playedOut

    function easingFor(name, coming) {
        if (name === "fade")
            return coming ? Easing.OutQuad : Easing.InQuad;
        if (name === "bounce")
            return coming ? Easing.OutElastic : Easing.InBack;
        return coming ? Easing.OutCubic : Easing.InCubic;
    }

    implicitHeight: face.height + 4
    opacity: Math.max(0, Math.min(1, shown))

    transform: [
        Translate {
            x: card.dragX + (card.animation === "slideHorizontal" ? (1 - card.shown) * 320 * (card.playingOut ? 1 : -1) : 0)
            y: card.animation === "slideVertical" ? (1 - card.shown) * 120 * card.awayFromEdge : card.animation === "bounce" ? (1 - card.shown) * 80 * card.awayFromEdge : 0
        },
        Scale {
            origin.x: card.width / 2
            origin.y: face.height / 2
            xScale: card.animation === "bounce" ? 0.85 + 0.15 * card.shown : 1
            yScale: xScale
        },
        Rotation {
            origin.x: card.width / 2
            origin.y: face.height / 2
            axis: Qt.vector3d(1, 0, 0)
            angle: card.animation === "flip3D" ? (1 - card.shown) * 1.2 * 180 / Math.PI * card.awayFromEdge : 0
        }
    ]

    NumberAnimation {
        id: incomingAnimation

        target: card
        property: "incomingValue"
        from: 0
        to: 1
        duration: Theme.reducedMotion ? 0 : 520
        easing.type: card.easingFor(card.incoming, true)
    }
    NumberAnimation {
        id: progressAnimation

        target: card
        property: "remaining"
        from: 1
        to: 0
        duration: card.duration
    }
    NumberAnimation {
        id: outgoingAnimation

        target: card
        property: "outgoingValue"
        from: 0
        to: 1
        duration: Theme.reducedMotion ? 0 : 320
        easing.type: card.easingFor(card.outgoing, false)
        onFinished: card.playedOut()
    }
    NumberAnimation {
        id: dragBack

        target: card
        property: "dragX"
        to: 0
        duration: 180
        easing.type: Easing.OutCubic
    }

    Component.onCompleted: {
        incomingAnimation.start();
        progressAnimation.start();
    }
    onPlayingOutChanged: {
        if (!playingOut)
            return;
        if (progressAnimation.running)
            progressAnimation.pause();
        incomingAnimation.stop();
        outgoingAnimation.start();
    }

    // The backing: the deep colour peeking out 4 below the card.
    Rectangle {
        anchors.bottom: face.bottom
        anchors.bottomMargin: -4
        width: face.width
        height: Math.min(76, face.height)
        radius: 18
        color: Theme.withAlpha(card.deep, 0.55)
    }
    SoftShadow {
        anchors.fill: face
        radius: 18
        color: Theme.withAlpha(card.accent, 0.22)
        offsetY: 14
        blur: 28
        spread: -6
    }
    SoftShadow {
        anchors.fill: face
        radius: 18
        color: Theme.withAlpha(Theme.scrim, 0.06)
        offsetY: 4
        blur: 10
    }

    GradientBox {
        id: face

        width: card.width
        height: Math.max(72, row.implicitHeight + 28)
        radius: 18
        startColor: Theme.isDark ? Theme.card : Theme.onPrimary
        endColor: card.tint
        borderColor: Theme.withAlpha(card.accent, 0.18)
        borderWidth: 1

        // Accent bar: the card's left edge, its corners rounded with the card's.
        Item {
            width: 6
            height: parent.height
            clip: true

            Rectangle {
                width: 6 + 18
                height: parent.height
                radius: 18
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: card.accent
                    }
                    GradientStop {
                        position: 1
                        color: card.deep
                    }
                }
            }
        }

        Row {
            id: row

            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -2
            x: 6 + 12
            width: parent.width - x - 10
            spacing: 12

            // Icon badge.
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 42
                height: 42

                SoftShadow {
                    anchors.fill: parent
                    radius: 21
                    color: Theme.withAlpha(card.accent, 0.45)
                    offsetY: 4
                    blur: 12
                }
                GradientBox {
                    anchors.fill: parent
                    radius: 21
                    startColor: card.accent
                    endColor: card.deep
                }
                AppIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 22
                    color: Theme.onPrimary
                }
            }

            Column {
                id: body

                anchors.verticalCenter: parent.verticalCenter
                width: row.width - 42 - closeButton.width - 2 * row.spacing
                spacing: 2

                Text {
                    objectName: "toastTitle"
                    width: parent.width
                    visible: card.title.trim() !== ""
                    text: card.title
                    font: Theme.font(14, 700)
                    color: card.strong
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "toastMessage"
                    width: parent.width
                    text: card.message
                    font: Theme.font(14, 500)
                    color: Theme.textPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
            }

            Item {
                id: closeButton

                objectName: "toastClose"
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28

                AppIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 18
                    color: Theme.withAlpha(card.strong, 0.75)
                }
                TapHandler {
                    onTapped: card.closeRequested()
                }
            }
        }

        // Progress bar of the time left.
        Rectangle {
            objectName: "toastProgressTrack"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            x: 12
            width: parent.width - 24
            height: 3
            radius: 1.5
            color: Theme.withAlpha(card.accent, 0.12)

            Rectangle {
                objectName: "toastProgressFill"
                width: parent.width * Math.max(0, Math.min(1, card.remaining))
                height: parent.height
                radius: parent.radius
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: card.accent
                    }
                    GradientStop {
                        position: 1
                        color: card.deep
                    }
                }
            }
        }
    }

    DragHandler {
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onTranslationChanged: if (active)
            card.dragX = translation.x
        onActiveChanged: {
            if (active)
                return;
            if (Math.abs(card.dragX) > card.width * 0.35)
                card.swipedAway();
            else
                dragBack.start();
        }
    }
}
