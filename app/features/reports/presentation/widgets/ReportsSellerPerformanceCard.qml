pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.reports

// Sales by seller in the service's order: an avatar with the name's first letter (the first
// three ranked with a marker), the revenue, the role and orders, and a bar in the rank colour.
ReportsCardShell {
    id: card

    required property var rows // ReportsFigures sellerRowList
    property string leader

    objectName: "reportsSellerCard"
    title: qsTr("reports_sales_by_seller")
    subtitle: qsTr("reports_seller_breakdown")
    iconName: "people"
    insight: leader
    insightIcon: "military_tech"

    ReportsEmptyCard {
        width: parent.width
        visible: card.rows.length === 0
        iconName: "people_outline"
    }
    Column {
        width: parent.width
        spacing: 12
        visible: card.rows.length > 0

        Repeater {
            model: card.rows

            Item {
                id: row

                required property var modelData
                required property int index
                readonly property color rankTone: ReportsRankColors.of(modelData.rank, Theme.isDark).valid ? ReportsRankColors.of(modelData.rank, Theme.isDark) : Theme.textSecondary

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
                    delayMs: card.delayMs + row.index * 40
                }

                Rectangle {
                    id: avatar

                    width: 40
                    height: 40
                    radius: 12
                    color: Theme.withAlpha(row.rankTone, 0.14)

                    Text {
                        anchors.centerIn: parent
                        text: row.modelData.letter
                        font: Theme.font(16, 800)
                        color: row.rankTone
                    }
                    Rectangle {
                        x: parent.width - 12
                        y: -6
                        width: 18
                        height: 18
                        radius: 9
                        visible: row.modelData.rank <= 3
                        color: row.rankTone
                        border.width: 2
                        border.color: Theme.card

                        Text {
                            anchors.centerIn: parent
                            text: row.modelData.rank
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
                            text: row.modelData.name
                            elide: Text.ElideRight
                            font: Theme.font(14, 700)
                            color: Theme.textPrimary
                        }
                        Text {
                            id: revenueText

                            objectName: "reportsSellerRevenue_" + row.index
                            anchors.right: parent.right
                            text: row.modelData.revenue
                            font: Theme.font(14, 900)
                            color: Theme.textPrimary
                        }
                    }
                    Row {
                        spacing: 8

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: I18n.trArgs("reports_role_orders", {
                                "role": row.modelData.role,
                                "orders": I18n.countText(row.modelData.orders, "reports_one_order", "reports_n_orders")
                            })
                            font: Theme.font(11, 500)
                            color: Theme.textSecondary
                        }
                        ReportsTrendBadge {
                            anchors.verticalCenter: parent.verticalCenter
                            compact: true
                            trend: row.modelData.trend
                            direction: row.modelData.rises ? "up" : "down"
                        }
                    }
                    ReportsProgressBar {
                        width: parent.width
                        height: 5
                        progress: row.modelData.progress
                        fill: row.rankTone
                        delayMs: card.delayMs + row.index * 40
                    }
                }
            }
        }
    }
}
