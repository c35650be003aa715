import QtQuick
import app.core

// One guide: its icon, title, reading time and step count; a tap on the upper row opens or
// closes its steps. `guide` is one row of the state holder's guide list.
Rectangle {
    id: card

    property var guide: ({})
    readonly property bool expanded: guide.expanded === true

    signal toggled

    implicitHeight: upper.height + (timeline.visible ? timeline.height + 14 : 0)
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: expanded ? Theme.withAlpha(guide.accentColor, 0.35) : Theme.border
    clip: true

    Item {
        id: upper

        objectName: "guideCardHeader"
        width: parent.width
        height: Math.max(box.height, texts.implicitHeight) + 28

        HelpIconBox {
            id: box

            x: 14
            anchors.verticalCenter: parent.verticalCenter
            iconName: card.guide.icon || ""
            iconColor: card.guide.accentColor || Theme.brandIndigo
        }

        Column {
            id: texts

            anchors.left: box.right
            anchors.leftMargin: 12
            anchors.right: arrow.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                objectName: "guideTitle"
                width: parent.width
                text: I18n.tr(card.guide.titleKey || "")
                font: Theme.font(15, 700)
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
            }

            Flow {
                width: parent.width
                spacing: 8

                Text {
                    height: pill.height
                    verticalAlignment: Text.AlignVCenter
                    text: I18n.trArgs("help_min_read", {
                            "min": String(card.guide.readMinutes)
                        })
                    font: Theme.font(12)
                    color: Theme.textTertiary
                }

                Rectangle {
                    id: pill

                    width: pillText.implicitWidth + 16
                    height: pillText.implicitHeight + 6
                    radius: height / 2
                    color: Theme.withAlpha(Theme.brandIndigo, 0.12)

                    Text {
                        id: pillText

                        objectName: "guideStepCount"
                        anchors.centerIn: parent
                        text: I18n.trArgs("help_n_steps", {
                                "count": String(card.guide.stepCount)
                            })
                        font: Theme.font(11, 600)
                        color: Theme.brandIndigo
                    }
                }
            }
        }

        AppIcon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            size: 22
            color: Theme.textTertiary
            rotation: card.expanded ? 180 : 0

            Behavior on rotation {
                NumberAnimation {
                    duration: Theme.reducedMotion ? 0 : 200
                }
            }
        }

        TapHandler {
            onTapped: card.toggled()
        }
    }

    GuideStepsTimeline {
        id: timeline

        objectName: "guideTimeline"
        x: 14
        y: upper.height
        width: parent.width - 28
        visible: opacity > 0
        opacity: card.expanded ? 1 : 0
        steps: card.expanded ? card.guide.steps : []

        Behavior on opacity {
            NumberAnimation {
                duration: Theme.reducedMotion ? 0 : 250
            }
        }
    }
}
