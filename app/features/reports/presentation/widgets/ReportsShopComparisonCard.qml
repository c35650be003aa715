pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.reports

// Revenue by shop, ranked as the service sent the rows: tapping a row shows the whole report
// for that shop; the chosen shop's row is highlighted.
ReportsCardShell {
    id: card

    required property KeyedListModel rows // ReportsRankRow
    required property string selectedShopId
    property string leader

    signal shopChosen(string shopId)

    objectName: "reportsShopComparisonCard"
    title: qsTr("reports_revenue_by_shop")
    subtitle: qsTr("reports_tap_to_analyze")
    iconName: "store"
    insight: leader
    insightIcon: "emoji_events"

    ReportsEmptyCard {
        width: parent.width
        visible: card.rows.count === 0
        iconName: "storefront"
    }
    Column {
        width: parent.width
        spacing: 10
        visible: card.rows.count > 0

        Repeater {
            model: card.rows

            Rectangle {
                id: row

                required property string rowId
                required property string name
                required property string letter
                required property string role
                required property string revenue
                required property int orders
                required property string trend
                required property bool rises
                required property real progress
                required property int rank
                required property int index
                readonly property bool selected: row.rowId === card.selectedShopId
                readonly property color rankTone: ReportsRankColors.of(row.rank, Theme.isDark).valid ? ReportsRankColors.of(row.rank, Theme.isDark) : Theme.textSecondary

                objectName: "reportsShopRow_" + row.rowId
                width: parent.width
                height: 78
                radius: 14
                color: selected ? Theme.withAlpha(card.accent, 0.08) : Theme.surface
                border.width: selected ? 1.5 : 1
                border.color: selected ? Theme.withAlpha(card.accent, 0.45) : Theme.border
                opacity: 0

                transform: Translate {
                    id: shift
                }
                Behavior on color {
                    ColorAnimation {
                        duration: 200
                    }
                }
                ReportsRowEntrance {
                    row: row
                    shift: shift
                    delayMs: card.delayMs + Math.max(0, row.index) * 40
                }

                Rectangle {
                    id: rankBadge

                    x: 12
                    y: 12
                    width: 28
                    height: 28
                    radius: 8
                    color: Theme.withAlpha(row.rankTone, 0.14)
                    border.width: 1
                    border.color: Theme.withAlpha(row.rankTone, 0.30)

                    Text {
                        anchors.centerIn: parent
                        text: "#" + row.rank
                        font: Theme.font(11, 800)
                        color: row.rankTone
                    }
                }
                Column {
                    anchors.left: rankBadge.right
                    anchors.leftMargin: 10
                    anchors.right: figures.left
                    anchors.rightMargin: 8
                    y: 10

                    Text {
                        width: parent.width
                        text: row.name
                        elide: Text.ElideRight
                        font: Theme.font(14, 700)
                        color: Theme.textPrimary
                    }
                    Text {
                        text: I18n.countText(row.orders, "reports_one_order", "reports_n_orders")
                        font: Theme.font(11, 500)
                        color: Theme.textSecondary
                    }
                }
                Column {
                    id: figures

                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    y: 10
                    spacing: 2

                    Text {
                        objectName: "reportsShopRevenue_" + row.rowId
                        anchors.right: parent.right
                        text: row.revenue
                        font: Theme.font(14, 900)
                        color: row.selected ? card.accent : Theme.textPrimary
                    }
                    ReportsTrendBadge {
                        anchors.right: parent.right
                        compact: true
                        trend: row.trend
                        direction: row.rises ? "up" : "down"
                    }
                }
                ReportsProgressBar {
                    x: 12
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10
                    width: parent.width - 24
                    height: 6
                    progress: row.progress
                    fill: row.selected ? card.accent : Theme.withAlpha(card.accent, 0.55)
                    delayMs: card.delayMs + Math.max(0, row.index) * 40
                }
                TapHandler {
                    onTapped: card.shopChosen(row.rowId)
                }
            }
        }
    }
}
