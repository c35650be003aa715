pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.stock_transfer

// The six counts of a transfer list: total, pending, approved, dispatched, completed and
// cancelled. Three small cards a row on compact windows, two larger ones on medium windows and
// four on expanded ones; a spinner band while the first counts load, an empty band before them
// and after a failure.
Item {
    id: cards

    required property StockTransferSummaryCubit summary
    property real windowWidth: cards.width
    readonly property bool compact: Responsive.isCompactScreen(cards.windowWidth)
    readonly property int columns: cards.compact ? 3 : Responsive.isExpanded(cards.windowWidth) ? 4 : 2
    readonly property real spacing: cards.compact ? 8 : 12
    readonly property real cardHeight: cards.compact ? 72 : 88
    readonly property var items: [
        {
            "name": "Total",
            "label": qsTr("transfer_stat_total"),
            "value": cards.summary.total,
            "icon": "sync",
            "accent": Theme.info
        },
        {
            "name": "Pending",
            "label": qsTr("transfer_status_pending"),
            "value": cards.summary.pending,
            "icon": "hourglass_empty",
            "accent": Theme.warning
        },
        {
            "name": "Approved",
            "label": qsTr("transfer_status_approved"),
            "value": cards.summary.approved,
            "icon": "check_circle_outline",
            "accent": Theme.info
        },
        {
            "name": "Dispatched",
            "label": qsTr("transfer_status_dispatched"),
            "value": cards.summary.dispatched,
            "icon": "local_shipping",
            "accent": Theme.seriesCyan
        },
        {
            "name": "Completed",
            "label": qsTr("transfer_status_completed"),
            "value": cards.summary.completed,
            "icon": "verified",
            "accent": Theme.success
        },
        {
            "name": "Cancelled",
            "label": qsTr("transfer_status_cancelled"),
            "value": cards.summary.cancelled,
            "icon": "highlight_off",
            "accent": Theme.danger
        }
    ]

    implicitHeight: cards.summary.loaded ? grid.height : 120

    BusySpinner {
        anchors.centerIn: parent
        color: Theme.primary
        visible: !cards.summary.loaded && cards.summary.status === ActionStatus.Loading
    }
    Grid {
        id: grid

        width: cards.width
        visible: cards.summary.loaded
        columns: cards.columns
        spacing: cards.spacing

        Repeater {
            // The cards are made once the first counts are in (they come after the first rows)
            // and then follow `items`, a new list each time a figure changes: the list itself as
            // the model would make every card again.
            model: cards.summary.loaded ? cards.items.length : 0

            Rectangle {
                id: card

                required property int index
                readonly property var entry: cards.items[index]
                readonly property color accent: card.entry.accent

                objectName: "transferSummaryCard_" + card.entry.name
                width: (cards.width - (cards.columns - 1) * cards.spacing) / cards.columns
                height: cards.cardHeight
                radius: 14
                color: Theme.card
                border.width: 1
                border.color: Theme.border

                Rectangle {
                    id: badge

                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !cards.compact
                    width: 40
                    height: 40
                    radius: 20
                    color: Theme.withAlpha(card.accent, Theme.isDark ? 0.15 : 0.08)

                    AppIcon {
                        anchors.centerIn: parent
                        name: card.entry.icon
                        size: 20
                        color: card.accent
                    }
                }
                Column {
                    anchors.left: cards.compact ? parent.left : badge.right
                    anchors.leftMargin: cards.compact ? 10 : 12
                    anchors.right: smallIcon.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        text: card.entry.label
                        font: Theme.font(cards.compact ? 11 : 12, 500)
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "transferSummaryValue_" + card.entry.name
                        width: parent.width
                        text: card.entry.value
                        font: Theme.font(cards.compact ? 18 : 22, 800)
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                }
                AppIcon {
                    id: smallIcon

                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.top: parent.top
                    anchors.topMargin: 8
                    visible: cards.compact
                    name: card.entry.icon
                    size: 16
                    color: Theme.withAlpha(card.accent, 0.7)
                }
            }
        }
    }
}
