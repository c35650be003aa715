import QtQuick
import app.core

// The product logo as a raised tile (128 x 76 at scale 1) over a darker depth slab. With
// animate it rises into place and then sways gently without end while shown; without, it lies
// level and nothing moves. Shows logoSource when it loads, else an indigo tile with a white
// storefront.
Item {
    id: logo

    property real logoScale: 1
    property bool animate: false
    property url logoSource: ""
    readonly property real tileWidth: 128 * logoScale
    readonly property real tileHeight: 76 * logoScale
    readonly property color faceColor: Theme.primary
    readonly property color depthColor: Theme.lowerLightness(faceColor, Theme.isDark ? 0.14 : 0.22)
    // Entrance (0..1) and sway (-1..1).
    readonly property bool moving: animate && !Theme.reducedMotion
    property real entrance: moving ? 0 : 1
    property real swayValue: 0
    readonly property real sway: moving ? (swayValue - 0.5) * 2 : 0
    readonly property bool running: entranceAnimation.running || swayAnimation.running

    implicitWidth: tileWidth
    implicitHeight: tileHeight + 5

    SequentialAnimation {
        id: entranceAnimation

        running: logo.moving && logo.visible
        onFinished: swayAnimation.start()

        PropertyAction {
            target: logo
            property: "entrance"
            value: 0
        }
        PauseAnimation {
            duration: 180
        }
        NumberAnimation {
            target: logo
            property: "entrance"
            to: 1
            duration: 450
            easing.type: Easing.OutQuad
        }
        PauseAnimation {
            duration: 270
        }
    }

    SequentialAnimation {
        id: swayAnimation

        loops: Animation.Infinite
        running: false

        NumberAnimation {
            target: logo
            property: "swayValue"
            from: 0
            to: 1
            duration: 2800
            easing.type: Easing.InOutCubic
        }
        NumberAnimation {
            target: logo
            property: "swayValue"
            from: 1
            to: 0
            duration: 2800
            easing.type: Easing.InOutCubic
        }
    }

    onVisibleChanged: if (!visible)
        swayAnimation.stop()
    onAnimateChanged: {
        if (!animate) {
            entranceAnimation.stop();
            swayAnimation.stop();
        }
    }

    Item {
        id: tile

        width: logo.tileWidth
        height: logo.tileHeight + 5
        y: -3.5 * logo.sway
        rotation: 0.018 * logo.sway * 180 / Math.PI

        // Depth slab, 5 lower than the face.
        SoftShadow {
            y: 5
            width: logo.tileWidth
            height: logo.tileHeight
            radius: 22
            color: Theme.withAlpha(logo.faceColor, 0.22 * logo.entrance)
            offsetY: 12 * logo.entrance
            blur: 22 * logo.entrance
            spread: -6
        }
        Rectangle {
            y: 5
            width: logo.tileWidth
            height: logo.tileHeight
            radius: 22
            color: logo.depthColor
        }

        // Face.
        SoftShadow {
            width: logo.tileWidth
            height: logo.tileHeight
            radius: 22
            color: Theme.withAlpha(Theme.scrim, 0.16 * logo.entrance)
            offsetY: 8 * logo.entrance
            blur: 14 * logo.entrance
            spread: -3
        }
        SoftShadow {
            visible: !Theme.isDark
            width: logo.tileWidth
            height: logo.tileHeight
            radius: 22
            color: Theme.withAlpha(logo.faceColor, 0.28 * logo.entrance)
            offsetY: 4 * logo.entrance
            blur: 16 * logo.entrance
            spread: -4
        }
        RoundedClip {
            width: logo.tileWidth
            height: logo.tileHeight
            radius: 22

            Rectangle {
                objectName: "logoFallback"
                anchors.fill: parent
                visible: picture.status !== Image.Ready
                color: Theme.brandIndigo

                AppIcon {
                    anchors.centerIn: parent
                    name: "storefront"
                    size: 36 * logo.logoScale
                    color: Theme.onPrimary
                }
            }
            Image {
                id: picture

                anchors.fill: parent
                source: logo.logoSource
                fillMode: Image.PreserveAspectCrop
                smooth: true
                mipmap: true
            }
            Rectangle {
                visible: !Theme.isDark
                width: parent.width
                height: parent.height * 0.4
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Theme.withAlpha(Theme.onPrimary, 0.18)
                    }
                    GradientStop {
                        position: 1
                        color: Theme.withAlpha(Theme.onPrimary, 0)
                    }
                }
            }
        }
    }
}
