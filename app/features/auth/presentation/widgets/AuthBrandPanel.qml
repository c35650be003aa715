pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The brand side of the wide signed-out screens: a diagonal brand gradient with two soft orbs
// drifting behind the logo, the brand word, the tagline and four feature rows. With `animate`
// the seven blocks slide in from the left one after another over 1100 ms.
Item {
    id: panel

    property bool animate: true
    // The app logo image; the storefront icon shows while it is missing.
    property url logoSource: ""
    readonly property real scale_: Responsive.scale(Window.width)
    property real entrance: animate && !Theme.reducedMotion ? 0 : 1
    property real ambient

    // Entrance of block i: the fraction 0.08 + 0.1 i .. 0.5 + 0.1 i (capped at 1), ease-out cubic.
    function blockProgress(i: int): real {
        const from = 0.08 + 0.1 * i;
        const to = Math.min(1, 0.5 + 0.1 * i);
        const t = Math.max(0, Math.min(1, (entrance - from) / (to - from)));
        return 1 - Math.pow(1 - t, 3);
    }

    clip: true

    NumberAnimation on entrance {
        running: panel.entrance < 1
        from: 0
        to: 1
        duration: 1100
    }

    NumberAnimation on ambient {
        running: panel.visible && !Theme.reducedMotion
        from: 0
        to: 1
        duration: 6200
        loops: Animation.Infinite
    }

    GradientBox {
        anchors.fill: parent
        startColor: Theme.brandPanelStart
        endColor: Theme.brandPanelEnd
    }

    Rectangle {
        readonly property real angle: panel.ambient * 2 * Math.PI

        width: panel.width * 0.7
        height: width
        radius: width / 2
        x: -width * 0.25 + 24 * Math.cos(angle)
        y: -height * 0.2 + 16 * Math.sin(angle)
        color: Theme.withAlpha(Theme.lightIndigo, Theme.isDark ? 0.12 : 0.22)
    }

    Rectangle {
        readonly property real angle: panel.ambient * 2 * Math.PI + Math.PI

        width: panel.width * 0.55
        height: width
        radius: width / 2
        x: panel.width - width * 0.6 + 20 * Math.cos(angle)
        y: panel.height - height * 0.7 + 28 * Math.sin(angle)
        color: Theme.withAlpha(Theme.lightIndigo, Theme.isDark ? 0.10 : 0.18)
    }

    Column {
        id: content

        readonly property var features: [
            {
                "icon": "point_of_sale",
                "label": qsTr("signin_feature_checkout")
            },
            {
                "icon": "people",
                "label": qsTr("signin_feature_crm")
            },
            {
                "icon": "inventory_2",
                "label": qsTr("signin_feature_inventory")
            },
            {
                "icon": "insights",
                "label": qsTr("signin_feature_analytics")
            }
        ]

        anchors.verticalCenter: parent.verticalCenter
        x: Responsive.isExpanded(panel.width * 2) ? 64 * panel.scale_ : 40 * panel.scale_
        width: panel.width - 2 * x
        spacing: 0

        Item {
            id: logoBlock

            readonly property real v: panel.blockProgress(0)

            width: 88 * panel.scale_
            height: width
            opacity: v
            transform: Translate {
                x: -24 * (1 - logoBlock.v)
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.onPrimary
            }

            Image {
                id: logoImage

                anchors.centerIn: parent
                width: parent.width * 0.62
                height: width
                source: panel.logoSource
                fillMode: Image.PreserveAspectFit
                visible: status === Image.Ready
            }

            AppIcon {
                anchors.centerIn: parent
                visible: logoImage.status !== Image.Ready
                name: "storefront"
                size: parent.width * 0.5
                color: Theme.brandIndigo
            }
        }

        Item {
            width: 1
            height: 24 * panel.scale_
        }

        Text {
            id: brandWord

            readonly property real v: panel.blockProgress(1)

            text: "QUILLO"
            font: Theme.font(Math.round(44 * panel.scale_), 800, 2)
            color: Theme.onPrimary
            opacity: v
            transform: Translate {
                x: -24 * (1 - brandWord.v)
            }
        }

        Text {
            id: tagline

            readonly property real v: panel.blockProgress(2)

            width: content.width
            text: qsTr("signin_brand_tagline")
            wrapMode: Text.WordWrap
            font: Theme.font(Math.round(18 * panel.scale_), 500)
            color: Theme.withAlpha(Theme.onPrimary, 0.82)
            opacity: v
            transform: Translate {
                x: -24 * (1 - tagline.v)
            }
        }

        Item {
            width: 1
            height: 36 * panel.scale_
        }

        Repeater {
            model: content.features

            delegate: Item {
                id: featureRow

                required property var modelData
                required property int index
                readonly property real v: panel.blockProgress(3 + index)

                width: content.width
                height: 52 * panel.scale_
                opacity: v
                transform: Translate {
                    x: -24 * (1 - featureRow.v)
                }

                Rectangle {
                    id: tile

                    anchors.verticalCenter: parent.verticalCenter
                    width: 38 * panel.scale_
                    height: width
                    radius: 12
                    color: Theme.withAlpha(Theme.onPrimary, 0.14)
                    border.width: 1
                    border.color: Theme.withAlpha(Theme.onPrimary, 0.18)

                    AppIcon {
                        anchors.centerIn: parent
                        name: featureRow.modelData.icon
                        size: 20 * panel.scale_
                        color: Theme.onPrimary
                    }
                }

                Text {
                    anchors.left: tile.right
                    anchors.leftMargin: 14
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: featureRow.modelData.label
                    elide: Text.ElideRight
                    font: Theme.font(Math.round(16 * panel.scale_), 600)
                    color: Theme.onPrimary
                }
            }
        }
    }
}
