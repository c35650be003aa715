import QtQuick
import app.core

// The frame of a report's detail card: an optional header (icon on an accent tile, title,
// subtitle, trend badge), the card's body (the children) and an optional insight banner. It
// fades and slides in after `delayMs`, at once with reduced motion.
Rectangle {
    id: shell

    property string title
    property string subtitle
    property string iconName
    property color accent: Theme.primary
    property string trend
    property string trendDirection
    property string insight
    property string insightIcon: "lightbulb_outline"
    property int delayMs: 0
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 36
    radius: 20
    color: Theme.card
    border.width: 1
    border.color: Theme.borderSubtle
    opacity: Theme.reducedMotion ? 1 : 0

    transform: Translate {
        id: shift

        y: Theme.reducedMotion ? 0 : 12
    }

    SequentialAnimation {
        running: !Theme.reducedMotion
        PauseAnimation {
            duration: shell.delayMs
        }
        ParallelAnimation {
            NumberAnimation {
                target: shell
                property: "opacity"
                to: 1
                duration: 350
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: shift
                property: "y"
                to: 0
                duration: 350
                easing.type: Easing.OutCubic
            }
        }
    }

    Column {
        id: column

        x: 18
        y: 18
        width: shell.width - 36
        spacing: 16

        Item {
            width: parent.width
            height: Math.max(40, heading.implicitHeight)
            visible: shell.title !== ""

            Rectangle {
                id: tile

                width: 40
                height: 40
                radius: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: shell.iconName !== ""
                color: Theme.withAlpha(shell.accent, 0.14)

                AppIcon {
                    anchors.centerIn: parent
                    name: shell.iconName
                    size: 22
                    color: shell.accent
                }
            }
            Column {
                id: heading

                anchors.left: tile.visible ? tile.right : parent.left
                anchors.leftMargin: tile.visible ? 12 : 0
                anchors.right: badge.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    width: parent.width
                    text: shell.title
                    elide: Text.ElideRight
                    font: Theme.font(16, 800)
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    visible: shell.subtitle !== ""
                    text: shell.subtitle
                    elide: Text.ElideRight
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                }
            }
            ReportsTrendBadge {
                id: badge

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                trend: shell.trend
                direction: shell.trendDirection
            }
        }
        Item {
            id: body

            width: parent.width
            height: childrenRect.height
        }
        Rectangle {
            width: parent.width
            height: insightText.implicitHeight + 20
            visible: shell.insight !== ""
            radius: 12
            color: Theme.withAlpha(shell.accent, 0.10)

            AppIcon {
                id: insightGlyph

                x: 12
                anchors.verticalCenter: parent.verticalCenter
                name: shell.insightIcon
                size: 18
                color: shell.accent
            }
            Text {
                id: insightText

                anchors.left: insightGlyph.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: shell.insight
                wrapMode: Text.Wrap
                font: Theme.font(12, 700)
                color: Theme.isDark ? shell.accent : Theme.deepIndigo
            }
        }
    }
}
