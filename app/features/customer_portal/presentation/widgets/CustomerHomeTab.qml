import QtQuick
import app.core
import app.features.customer_portal

// The spending tab: the three figures, the trend chart, spending by category and by payment
// method, the top shops and products. Pulling down loads them again; a failed first load shows
// its error with Retry, a failed reload keeps the figures.
Item {
    id: tab

    required property CustomerDashboardCubit dashboard
    property real sideMargin: 16

    objectName: "portalHomeTab"

    BusySpinner {
        anchors.centerIn: parent
        width: 32
        height: 32
        color: Theme.primary
        visible: tab.dashboard.status === ActionStatus.Loading && !tab.dashboard.hasStats
    }
    ErrorRetryView {
        objectName: "portalHomeError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: tab.dashboard.status === ActionStatus.Failure && !tab.dashboard.hasStats
        message: tab.dashboard.errorMessage
        onRetryClicked: tab.dashboard.loadDashboard()
    }
    Flickable {
        id: scroller

        anchors.fill: parent
        visible: tab.dashboard.hasStats
        clip: true
        contentHeight: content.height + GlassNavScope.scrollPadding + 24
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroller.verticalOvershoot < -70)
                tab.dashboard.loadDashboard();
        }

        Column {
            id: content

            x: tab.sideMargin
            y: 8
            width: tab.width - 2 * tab.sideMargin
            spacing: 14

            CustomerPortalSummaryCards {
                width: parent.width
                dashboard: tab.dashboard
            }
            CustomerSpendingChartCard {
                width: parent.width
                dashboard: tab.dashboard
            }
            CustomerCategorySpendCard {
                width: parent.width
                categories: tab.dashboard.categories
            }
            CustomerPaymentBreakdownCard {
                width: parent.width
                payments: tab.dashboard.payments
            }
            CustomerTopRankedCard {
                objectName: "portalTopShops"
                width: parent.width
                rows: tab.dashboard.topShops
            }
            CustomerTopRankedCard {
                objectName: "portalTopProducts"
                width: parent.width
                rows: tab.dashboard.topProducts
                products: true
            }
        }
    }
}
