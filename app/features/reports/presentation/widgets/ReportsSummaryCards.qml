pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The four key figures: revenue (the primary card), orders, yearly revenue and total orders, in
// 2 columns on compact windows and 4 otherwise; each card fades and rises in turn.
Grid {
    id: grid

    required property KeyedListModel cards // ReportsSummaryRow x 4
    property bool compactWindow: false
    property real scaleFactor: 1
    property real cellHeight: (compactWindow ? 148 : 158) * scaleFactor
    readonly property var styles: [
        {
            "icon": "payments",
            "tone": Theme.primary
        },
        {
            "icon": "receipt_long",
            "tone": Theme.seriesTeal
        },
        {
            "icon": "trending_up",
            "tone": Theme.seriesEmerald
        },
        {
            "icon": "shopping_bag",
            "tone": Theme.seriesViolet
        }
    ]

    objectName: "reportsSummaryCards"
    columns: compactWindow ? 2 : 4
    spacing: compactWindow ? 12 : 14

    Repeater {
        model: grid.cards

        Rectangle {
            id: card

            required property string value
            required property string label
            required property string subtitle
            required property string trend
            required property string trendDirection
            required property int index
            // A card leaving the model is told index -1 before it goes.
            readonly property var style: grid.styles[Math.max(0, index)]
            readonly property color tone: style.tone
            readonly property bool primary: index === 0
            property bool pressed: false

            objectName: "reportsSummaryCard_" + index
            width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
            height: grid.cellHeight
            radius: 20
            border.width: primary ? 2 : 1
            border.color: Theme.withAlpha(tone, primary ? 0.45 : 0.25)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: Theme.withAlpha(card.tone, card.pressed ? 0.26 : 0.16)
                    Behavior on color {
                        ColorAnimation {
                            duration: 140
                        }
                    }
                }
                GradientStop {
                    position: 1
                    color: Theme.card
                }
            }
            opacity: 0

            transform: Translate {
                id: rise

                y: 10
            }
            SequentialAnimation {
                running: true
                PauseAnimation {
                    duration: Math.max(0, card.index) * 50
                }
                ParallelAnimation {
                    NumberAnimation {
                        target: card
                        property: "opacity"
                        to: 1
                        duration: 320
                    }
                    NumberAnimation {
                        target: rise
                        property: "y"
                        to: 0
                        duration: 320
                        easing.type: Easing.OutCubic
                    }
                }
            }

            Rectangle {
                x: 14
                y: 14
                width: 38
                height: 38
                radius: 19
                color: Theme.withAlpha(card.tone, 0.18)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.style.icon
                    size: 20
                    color: card.tone
                }
            }
            ReportsTrendBadge {
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 18
                compact: grid.compactWindow
                trend: card.trend
                direction: card.trendDirection
            }
            Column {
                x: 14
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 14
                width: parent.width - 28
                spacing: 2

                Text {
                    objectName: "reportsSummaryValue_" + card.index
                    width: parent.width
                    text: card.value
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    font: Theme.font(Math.round((grid.compactWindow ? 20 : card.primary ? 24 : 22) * grid.scaleFactor), 900)
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    text: card.label
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(13, 700)
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    text: card.subtitle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(11, 500)
                    color: Theme.textSecondary
                }
            }
            TapHandler {
                onPressedChanged: card.pressed = pressed
            }
        }
    }
}
