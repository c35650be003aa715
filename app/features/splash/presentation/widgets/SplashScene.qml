pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import app.core

// The splash's brand scene: gradient, drifting blobs and particles, the logo with its glow and
// rings, the brand word, tagline, chips, footer and the progress bar. Nothing here gates
// navigation.
Item {
    id: scene

    // False shows the finished scene at once (reduced motion).
    property bool animated: !Theme.reducedMotion
    // Main timeline (0..1 over 2 s), particle loop (0..1 over 7 s), progress (0..1 over 2 s).
    property real t: animated ? 0 : 1
    property real loop
    property real progress: animated ? 0 : 1
    readonly property real s: Responsive.scale(width)
    readonly property bool tall: height >= 700

    // The eased value of the main timeline over the share [begin, end].
    function share(begin, end, curve) {
        const x = Math.max(0, Math.min(1, (t - begin) / (end - begin)));
        if (curve === "cubic")
            return 1 - Math.pow(1 - x, 3);
        return 1 - Math.pow(1 - x, 2);
    }

    function percentLabel(value) {
        return Math.round(Math.max(0, Math.min(100, value * 100))) + "%";
    }

    clip: true

    NumberAnimation on t  {
        running: scene.animated
        from: 0
        to: 1
        duration: 2000
    }
    NumberAnimation on loop  {
        running: scene.animated
        from: 0
        to: 1
        duration: 7000
        loops: Animation.Infinite
    }
    NumberAnimation on progress  {
        running: scene.animated
        from: 0
        to: 1
        duration: 2000
        easing.type: Easing.InOutCubic
    }

    // Radial brand gradient.
    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: scene.width / 2
                centerY: scene.height * 0.42
                centerRadius: Math.max(scene.width, scene.height) * 0.8
                focalX: centerX
                focalY: centerY

                GradientStop {
                    position: 0
                    color: Theme.heroStart
                }
                GradientStop {
                    position: 0.55
                    color: Theme.heroDeep
                }
                GradientStop {
                    position: 1
                    color: Theme.heroDeepest
                }
            }

            PathLine {
                x: scene.width
                y: 0
            }
            PathLine {
                x: scene.width
                y: scene.height
            }
            PathLine {
                x: 0
                y: scene.height
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    // Four soft blobs circling their anchors once per particle cycle.
    Repeater {
        model: [{
                "ax": 0.15,
                "ay": 0.18,
                "r": 140
            }, {
                "ax": 0.85,
                "ay": 0.22,
                "r": 110
            }, {
                "ax": 0.2,
                "ay": 0.82,
                "r": 120
            }, {
                "ax": 0.82,
                "ay": 0.78,
                "r": 150
            }]

        Rectangle {
            required property var modelData
            required property int index
            readonly property real angle: 2 * Math.PI * (scene.loop + index / 4)

            width: modelData.r * 2 * scene.s
            height: width
            radius: width / 2
            color: Theme.onPrimary
            opacity: 0.06
            x: scene.width * modelData.ax - width / 2 + Math.cos(angle) * 24 * scene.s
            y: scene.height * modelData.ay - height / 2 + Math.sin(angle) * 24 * scene.s
        }
    }

    // Ten particles rising on their lanes; their values are drawn once.
    Repeater {
        model: 10

        Rectangle {
            id: particle

            required property int index
            readonly property real lane: Math.random()
            readonly property real depth: Math.random()
            readonly property real speed: 0.6 + Math.random() * 0.8
            readonly property real peak: 0.25 + Math.random() * 0.45
            readonly property real sway: 6 + Math.random() * 14
            readonly property real phase: Math.random()
            readonly property real cycle: ((scene.loop * speed) + phase + depth) % 1
            readonly property real fade: cycle < 0.18 ? cycle / 0.18 : cycle > 0.78 ? (1 - cycle) / 0.22 : 1

            width: (2 + Math.random() * 4) * scene.s
            height: width
            radius: width / 2
            color: Theme.onPrimary
            opacity: peak * fade
            x: lane * scene.width + Math.sin(cycle * 2 * Math.PI) * sway * scene.s
            y: scene.height + 20 - cycle * (scene.height + 40)
        }
    }

    Column {
        id: centre

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -24 * scene.s
        spacing: 14 * scene.s

        Item {
            id: logoBox

            readonly property real side: 120 * scene.s
            readonly property real bob: Math.sin(scene.loop * 4 * Math.PI) * 4 * scene.s

            anchors.horizontalCenter: parent.horizontalCenter
            width: side * 1.6
            height: side * 1.6

            Rectangle {
                anchors.centerIn: parent
                width: logoBox.side
                height: width
                radius: width / 2
                color: Theme.lightIndigo
                scale: 0.75 + 1.3 * scene.share(0.18, 0.46, "cubic")
                opacity: 1 - scene.share(0.18, 0.46, "quad")
            }
            Repeater {
                model: 3

                Rectangle {
                    required property int index

                    anchors.centerIn: parent
                    width: logoBox.side
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.color: Theme.onPrimary
                    border.width: 2
                    scale: 1 + scene.share(0.1 + 0.08 * index, 0.52 + 0.08 * index, "cubic")
                    opacity: 0.8 * (1 - scene.share(0.1 + 0.08 * index, 0.52 + 0.08 * index, "quad"))
                }
            }
            Rectangle {
                objectName: "splashLogo"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: logoBox.bob
                width: logoBox.side
                height: width
                radius: width / 2
                color: Theme.onPrimary
                scale: 0.72 + 0.28 * scene.share(0, 0.32, "cubic")
                rotation: (-0.045 * (1 - scene.share(0, 0.32, "cubic")) + 0.02 * Math.sin(scene.loop * 2 * Math.PI)) * 180 / Math.PI

                AppIcon {
                    anchors.centerIn: parent
                    name: "storefront"
                    size: logoBox.side * 0.5
                    color: Theme.brandIndigo
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2 * scene.s

            Repeater {
                model: ["Q", "U", "I", "L", "L", "O"]

                Text {
                    id: letter

                    required property string modelData
                    required property int index
                    readonly property real value: scene.share(0.36 + 0.06 * index, 0.52 + 0.06 * index, "cubic")

                    text: modelData
                    color: Theme.onPrimary
                    font: Theme.font(Math.round(40 * scene.s), 800, 4)
                    opacity: value
                    transform: Translate {
                        y: (1 - letter.value) * 16 * scene.s
                    }
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Modern POS & Customer Commerce"
            color: Theme.withAlpha(Theme.onPrimary, 0.85)
            font: Theme.font(Math.round(15 * scene.s), 500)
            opacity: scene.share(0.63, 0.75, "quad")
        }

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: scene.width >= 600 ? 4 : 2
            horizontalItemAlignment: Grid.AlignHCenter
            spacing: 8 * scene.s

            Repeater {
                model: ["💳 Smart Payments", "📊 Analytics", "👥 Customer CRM", "📦 Inventory"]

                Rectangle {
                    id: featureChip

                    required property string modelData
                    required property int index
                    readonly property real value: scene.share(0.78 + 0.04 * index, Math.min(0.95 + 0.04 * index, 1), "cubic")

                    width: chipLabel.implicitWidth + 24 * scene.s
                    height: chipLabel.implicitHeight + 12 * scene.s
                    radius: height / 2
                    color: Theme.withAlpha(Theme.onPrimary, 0.14)
                    border.color: Theme.withAlpha(Theme.onPrimary, 0.25)
                    opacity: value
                    scale: 0.7 + 0.3 * value
                    transform: Translate {
                        y: (1 - featureChip.value) * 12 * scene.s
                    }

                    Text {
                        id: chipLabel

                        anchors.centerIn: parent
                        text: featureChip.modelData
                        color: Theme.onPrimary
                        font: Theme.font(Math.round(12 * scene.s), 600)
                    }
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Getting your store ready..."
            color: Theme.withAlpha(Theme.onPrimary, 0.7)
            font: Theme.font(Math.round(13 * scene.s), 400)
            opacity: scene.share(0.93, 1, "quad")
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 48 * scene.s
        anchors.rightMargin: 48 * scene.s
        anchors.bottomMargin: scene.tall ? 20 : 32
        spacing: 6

        Rectangle {
            width: parent.width
            height: 4
            radius: 2
            color: Theme.withAlpha(Theme.onPrimary, 0.18)

            Rectangle {
                objectName: "splashProgressFill"
                width: parent.width * scene.progress
                height: parent.height
                radius: 2
                color: Theme.onPrimary
            }
        }
        Text {
            objectName: "splashProgressLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: scene.percentLabel(scene.progress)
            color: Theme.withAlpha(Theme.onPrimary, 0.8)
            font: Theme.font(12, 600)
        }
    }
}
