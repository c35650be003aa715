pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customer_portal

// Three figures of equal width: total spent, orders and the average order.
Row {
    id: cards

    required property CustomerDashboardCubit dashboard

    spacing: 10

    Repeater {
        model: [
            {
                "icon": "payments",
                "value": cards.dashboard.totalSpentText,
                "label": "portal_total_spent",
                "tint": Theme.primary,
                "name": "portalTotalSpent"
            },
            {
                "icon": "shopping_bag",
                "value": cards.dashboard.totalOrdersText,
                "label": "portal_orders",
                "tint": Theme.violet,
                "name": "portalTotalOrders"
            },
            {
                "icon": "trending_up",
                "value": cards.dashboard.averageOrderText,
                "label": "portal_avg_order",
                "tint": Theme.success,
                "name": "portalAverageOrder"
            }
        ]

        CustomerPortalCard {
            id: figure

            required property var modelData

            width: (cards.width - 2 * cards.spacing) / 3
            spacing: 6

            AppIcon {
                name: figure.modelData.icon
                size: 22
                color: figure.modelData.tint
            }
            Text {
                objectName: figure.modelData.name
                width: parent.width
                text: figure.modelData.value
                font: Theme.font(18, 800)
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: I18n.tr(figure.modelData.label)
                font: Theme.font(12)
                color: Theme.textTertiary
                elide: Text.ElideRight
            }
        }
    }
}
