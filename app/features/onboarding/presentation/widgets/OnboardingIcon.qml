import QtQuick
import app.core

// The page emblem: a white icon on a shaded sphere in the accent over a halo, bouncing over a
// ground shadow that grows and darkens as the sphere comes down.
Item {
    id: emblem

    property string icon
    property color accent: Theme.primary
    property color outerCircle: "transparent"
    property real side: 200
    property real t
    property real entrance: Theme.reducedMotion ? 1 : 0
    // Height above the ground, 0..1.
    readonly property real elevation: {
        const e = t < 0.54 ? 1 - Math.pow(t / 0.54, 1.75) : 1 - Math.pow(1 - (t - 0.54) / 0.46, 1.55);
        return Math.max(0, Math.min(1, e));
    }
    readonly property real sphere: side * 0.5

    width: side
    height: side

    NumberAnimation on t  {
        running: !Theme.reducedMotion && emblem.visible
        from: 0
        to: 1
        duration: 2700
        loops: Animation.Infinite
    }
    NumberAnimation on entrance  {
        running: !Theme.reducedMotion
        from: 0
        to: 1
        duration: 600
        easing.type: Easing.OutBack
    }

    Rectangle {
        anchors.centerIn: parent
        width: emblem.side * 0.92
        height: width
        radius: width / 2
        color: emblem.outerCircle
        scale: emblem.entrance
    }
    Rectangle {
        // Ground shadow.
        anchors.horizontalCenter: parent.horizontalCenter
        y: emblem.height / 2 + emblem.sphere / 2 + 18
        width: emblem.sphere * (0.9 - 0.35 * emblem.elevation)
        height: width * 0.18
        radius: height / 2
        color: Theme.withAlpha(Theme.scrim, 0.28 - 0.18 * emblem.elevation)
        opacity: Math.min(1, emblem.entrance)
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: 2.1 * Math.sin(2 * Math.PI * emblem.t) + 0.18 * Math.sin(5.4 * Math.PI * emblem.t)
        y: (emblem.height - height) / 2 + 18 - 48 * emblem.elevation
        width: emblem.sphere
        height: width
        radius: width / 2
        scale: emblem.entrance
        opacity: Math.min(1, emblem.entrance * 1.2)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.lighter(emblem.accent, 1.25)
            }
            GradientStop {
                position: 1
                color: Theme.lowerLightness(emblem.accent, 0.12)
            }
        }

        AppIcon {
            anchors.centerIn: parent
            name: emblem.icon
            size: emblem.sphere * 0.46
            color: Theme.onPrimary
        }
    }
}
