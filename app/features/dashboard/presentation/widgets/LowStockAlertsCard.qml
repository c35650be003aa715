pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// The products the service reports as low on stock, critical (rose) or low (amber) as it marks
// them, with what is left against the reorder level. Takes no space without items; the "View
// All Low Stock" button shows only with `canViewAll`.
DashboardCard {
    id: card

    required property KeyedListModel items
    property bool canViewAll: true
    readonly property color rose: DashboardPalette.color("rose", Theme.isDark)
    readonly property color amber: DashboardPalette.color("amber", Theme.isDark)

    signal viewAll

    objectName: "lowStockAlertsCard"
    visible: rows.count > 0
    height: visible ? implicitHeight : 0
    border.color: Theme.withAlpha(rose, Theme.isDark ? 0.20 : 0.14)

    Column {
        width: parent.width
        spacing: 10

        Item {
            width: parent.width
            height: 36

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                Rectangle {
                    width: 34
                    height: 34
                    radius: 17
                    color: Theme.withAlpha(card.rose, 0.14)

                    AppIcon {
                        anchors.centerIn: parent
                        name: "warning_amber"
                        size: 18
                        color: card.rose
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("dash_low_stock_alerts")
                    font: Theme.font(16, 800)
                    color: Theme.textPrimary
                }
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(28, countText.implicitWidth + 14)
                height: 24
                radius: 12
                color: card.rose

                Text {
                    id: countText

                    anchors.centerIn: parent
                    text: String(rows.count)
                    font: Theme.font(12, 800)
                    color: Theme.onPrimary
                }
            }
        }
        Repeater {
            id: rows

            model: card.items

            Rectangle {
                id: row

                required property int index
                required property string name
                required property string shopName
                required property int quantity
                required property int reorderLevel
                required property bool critical
                required property real ratio
                required property int percentLeft
                readonly property color tone: critical ? card.rose : card.amber

                objectName: "lowStockRow_" + index
                width: parent.width
                height: rowContent.implicitHeight + 20
                radius: 12
                color: Theme.withAlpha(tone, Theme.isDark ? 0.06 : 0.04)
                border.width: 1
                border.color: Theme.withAlpha(tone, 0.20)

                Column {
                    id: rowContent

                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 8

                    Item {
                        width: parent.width
                        height: Math.max(32, texts.implicitHeight)

                        Rectangle {
                            id: icon

                            anchors.verticalCenter: parent.verticalCenter
                            width: 32
                            height: 32
                            radius: 16
                            color: Theme.withAlpha(row.tone, 0.14)

                            AppIcon {
                                anchors.centerIn: parent
                                name: row.critical ? "warning_amber" : "info"
                                size: 17
                                color: row.tone
                            }
                        }
                        Column {
                            id: texts

                            x: icon.width + 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - x - pill.width - 8

                            Text {
                                width: parent.width
                                text: row.name
                                elide: Text.ElideRight
                                font: Theme.font(14, 700)
                                color: Theme.textPrimary
                            }
                            Text {
                                width: parent.width
                                visible: row.shopName !== ""
                                text: row.shopName
                                elide: Text.ElideRight
                                font: Theme.font(11, 500)
                                color: Theme.textSecondary
                            }
                            Text {
                                width: parent.width
                                text: I18n.trArgs("dash_stock_left", {
                                    "qty": String(row.quantity),
                                    "min": String(row.reorderLevel)
                                })
                                elide: Text.ElideRight
                                font: Theme.font(12, 600)
                                color: row.tone
                            }
                        }
                        Rectangle {
                            id: pill

                            objectName: "lowStockPill_" + row.index
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: pillText.implicitWidth + 16
                            height: 24
                            radius: 12
                            color: Theme.withAlpha(row.tone, 0.14)

                            Text {
                                id: pillText

                                anchors.centerIn: parent
                                text: row.critical ? qsTr("dash_critical") : qsTr("dash_low")
                                font: Theme.font(11, 800)
                                color: row.tone
                            }
                        }
                    }
                    Item {
                        width: parent.width
                        height: Math.max(5, leftText.implicitHeight)

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - leftText.implicitWidth - 10
                            height: 5
                            radius: 3
                            color: Theme.withAlpha(row.tone, 0.12)

                            Rectangle {
                                width: parent.width * row.ratio
                                height: parent.height
                                radius: 3
                                color: row.tone
                            }
                        }
                        Text {
                            id: leftText

                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: I18n.trArgs("dash_percent_left", {
                                "percent": String(row.percentLeft)
                            })
                            font: Theme.font(11, 600)
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "lowStockViewAll"
            width: parent.width
            height: 40
            visible: card.canViewAll
            radius: 10
            color: Theme.withAlpha(card.rose, 0.06)

            Row {
                anchors.centerIn: parent
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "inventory_2"
                    size: 18
                    color: card.rose
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("dash_view_all_low_stock")
                    font: Theme.font(13, 700)
                    color: card.rose
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                onTapped: card.viewAll()
            }
        }
    }
}
