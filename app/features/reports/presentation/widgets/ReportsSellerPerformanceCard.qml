pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.reports

// Sales by seller in the service's order: an avatar with the name's first letter (the first
// three ranked with a marker), the revenue, the role and orders, and a bar in the rank colour.
ReportsCardShell {
    id: card

    required property KeyedListModel rows // ReportsRankRow
    property string leader

    objectName: "reportsSellerCard"
    title: qsTr("reports_sales_by_seller")
    subtitle: qsTr("reports_seller_breakdown")
    iconName: "people"
    insight: leader
    insightIcon: "military_tech"

    ReportsEmptyCard {
        width: parent.width
        visible: card.rows.count === 0
        iconName: "people_outline"
    }
    Column {
        width: parent.width
        spacing: 12
        visible: card.rows.count > 0

        Repeater {
            model: card.rows

            Item {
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
                readonly property color rankTone: ReportsRankColors.of(row.rank, Theme.isDark).valid ? ReportsRankColors.of(row.rank, Theme.isDark) : Theme.textSecondary

                objectName: "reportsSellerRow_" + index
                width: parent.width
                height: 58
                opacity: 0

                transform: Translate {
                    id: shift
                }
                ReportsRowEntrance {
                    row: row
                    shift: shift
                    delayMs: card.delayMs + Math.max(0, row.index) * 40
                }

                Rectangle {
                    id: avatar

                    width: 40
                    height: 40
                    radius: 12
                    color: Theme.withAlpha(row.rankTone, 0.14)

                    Text {
                        anchors.centerIn: parent
                        text: row.letter
                        font: Theme.font(16, 800)
                        color: row.rankTone
                    }
                    Rectangle {
                        x: parent.width - 12
                        y: -6
                        width: 18
                        height: 18
                        radius: 9
                        visible: row.rank <= 3
                        color: row.rankTone
                        border.width: 2
                        border.color: Theme.card

                        Text {
                            anchors.centerIn: parent
                            text: String(row.rank)
                            font: Theme.font(9, 800)
                            color: Theme.onPrimary
                        }
                    }
                }
                Column {
                    anchors.left: avatar.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    spacing: 4

                    Item {
                        width: parent.width
                        height: nameText.implicitHeight

                        Text {
                            id: nameText

                            width: parent.width - revenueText.width - 8
                            text: row.name
                            elide: Text.ElideRight
                            font: Theme.font(14, 700)
                            color: Theme.textPrimary
                        }
                        Text {
                            id: revenueText

                            objectName: "reportsSellerRevenue_" + row.index
                            anchors.right: parent.right
                            text: row.revenue
                            font: Theme.font(14, 900)
                            color: Theme.textPrimary
                        }
                    }
                    Row {
                        spacing: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: I18n.trArgs("reports_role_orders", {
                                "role": row.role,
                                "orders": I18n.countText(row.orders, "reports_one_order", "reports_n_orders")
                            })
                            font: Theme.font(11, 500)
                            color: Theme.textSecondary
                        }
                        ReportsTrendBadge {
                            anchors.verticalCenter: parent.verticalCenter
                            compact: true
                            trend: row.trend
                            direction: row.rises ? "up" : "down"
                        }
                    }
                    ReportsProgressBar {
                        width: parent.width
                        height: 5
                        progress: row.progress
                        fill: row.rankTone
                        delayMs: card.delayMs + Math.max(0, row.index) * 40
                    }
                }
            }
        }
    }
}
