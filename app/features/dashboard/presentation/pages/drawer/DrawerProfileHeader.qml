import QtQuick
import QtQuick.Shapes
import app.core
import app.features.dashboard

// The drawer's header over a diagonal gradient: the user row, the shop selector (pill style) and
// today's sales and the orders total.
Item {
    id: header

    implicitHeight: body.implicitHeight

    DashboardHeaderModel {
        id: texts
    }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            startX: 0
            startY: 0
            PathLine {
                x: header.width
                y: 0
            }
            PathLine {
                x: header.width
                y: header.height
            }
            PathLine {
                x: 0
                y: header.height
            }
            PathLine {
                x: 0
                y: 0
            }
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: header.width
                y2: header.height

                GradientStop {
                    position: 0
                    color: Theme.heroStart
                }
                GradientStop {
                    position: 0.5
                    color: Theme.heroEnd
                }
                GradientStop {
                    position: 1
                    color: Theme.isDark ? Theme.background : Theme.withAlpha(Theme.violet, 0.85)
                }
            }
        }
    }

    Column {
        id: body

        width: parent.width
        topPadding: 24
        bottomPadding: 18
        spacing: 14

        Row {
            x: 18
            width: header.width - 36
            spacing: 12

            NavAvatar {
                id: avatar

                anchors.verticalCenter: parent.verticalCenter
                width: 52
                height: 52
                initials: texts.initials
                color: Theme.withAlpha(Theme.onPrimary, 0.22)
                border.width: 2
                border.color: Theme.withAlpha(Theme.onPrimary, 0.5)
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - avatar.width - parent.spacing

                Text {
                    objectName: "navDisplayName"
                    width: parent.width
                    text: texts.displayName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(18, 800)
                    color: Theme.onPrimary
                }
                Text {
                    objectName: "navRoleText"
                    width: parent.width
                    text: texts.roleText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(13, 500)
                    color: Theme.withAlpha(Theme.onPrimary, 0.82)
                }
            }
        }
        ShopSelectorDropdown {
            x: 18
            width: header.width - 36
            pillStyle: true
            initialShopName: texts.shopName
            accent: Theme.primary
        }
        Flow {
            x: 18
            width: header.width - 36
            spacing: 8

            HeaderStatChip {
                objectName: "drawerSalesChip"
                icon: "trending_up"
                tint: Theme.primary
                text: I18n.trArgs("dash_sales_today_chip", {
                        "amount": texts.salesTodayText
                    })
            }
            HeaderStatChip {
                objectName: "drawerOrdersChip"
                icon: "receipt"
                tint: Theme.cyan
                text: texts.orderCountText === "1" ? qsTr("dash_one_order") : I18n.trArgs("dash_orders_chip", {
                        "count": texts.orderCountText
                    })
            }
        }
    }
}
