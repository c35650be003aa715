import QtQuick
import app.core
import app.features.dashboard

// The dashboard's home tab: the header, then by the statistics' state a loading skeleton, an
// error page with Try Again, or the cards: one column on compact and medium windows, two
// (3 : 2) on expanded ones, where the stat cards join. A failed reload keeps the cards under an
// error banner. Pulling the list down reloads; screens opened from here reload it on return.
Item {
    id: tab

    // The frame whose tabs the shortcuts select; set by the tab slot.
    property DashboardShell shell
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool expanded: Responsive.isExpanded(windowWidth)
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property real pullThreshold: 70
    // The cards show once there are statistics; before, the skeleton or the error page.
    readonly property bool failedEmpty: !homeModel.hasStats && homeModel.status === ActionStatus.Failure

    function selectTab(index: int) {
        if (tab.shell)
            tab.shell.selectTab(index);
    }

    function openLowStock() {
        if (tab.shell)
            tab.shell.openProductsWithFilter();
    }

    objectName: "dashboardHomeTab"

    DashboardHomeModel {
        id: homeModel
    }
    DashboardFigures {
        id: figuresModel
    }

    HomeErrorPage {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: tab.failedEmpty
        message: homeModel.errorMessage
        onRetry: homeModel.refresh()
    }

    // The pull to refresh's indicator: above the list while the pulled reload runs.
    BusySpinner {
        objectName: "dashboardPullRefreshing"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        z: 1
        width: 28
        height: 28
        color: Theme.primary
        visible: homeModel.hasStats && homeModel.status === ActionStatus.Loading
    }

    Flickable {
        id: scroll

        objectName: "dashboardHomeScroll"
        anchors.fill: parent
        visible: !tab.failedEmpty
        contentWidth: width
        contentHeight: page.height + 32 + GlassNavScope.scrollPadding
        boundsBehavior: homeModel.hasStats ? Flickable.DragOverBounds : Flickable.StopAtBounds
        onDragEnded: {
            if (contentY < -tab.pullThreshold)
                homeModel.refresh();
        }

        Column {
            id: page

            x: tab.compact ? 16 : 24
            y: 16
            width: scroll.width - 2 * x
            spacing: 16

            DashboardHeader {
                width: parent.width
                home: homeModel
                showMenu: !tab.expanded
                bellEnabled: homeModel.hasStats
                onProfileClicked: tab.selectTab(5)
                onNotificationsClicked: homeModel.openScreen("/notifications")
                onMenuClicked: {
                    if (tab.shell)
                        tab.shell.openDrawer();
                }
            }
            HomeSkeleton {
                width: parent.width
                visible: !homeModel.hasStats && !tab.failedEmpty
            }
            HomeShopSelector {
                home: homeModel
                visible: homeModel.hasStats && homeModel.shops.count > 0
            }
            Rectangle {
                objectName: "dashboardErrorBanner"
                width: parent.width
                height: bannerText.implicitHeight + 20
                visible: homeModel.hasStats && homeModel.showErrorBanner
                radius: 12
                color: Theme.withAlpha(DashboardPalette.color("rose", Theme.isDark), 0.10)

                AppIcon {
                    id: bannerIcon

                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "error_outline"
                    size: 18
                    color: DashboardPalette.color("rose", Theme.isDark)
                }
                Text {
                    id: bannerText

                    x: bannerIcon.x + bannerIcon.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - 12
                    text: homeModel.errorMessage
                    wrapMode: Text.WordWrap
                    font: Theme.font(13, 600)
                    color: DashboardPalette.color("rose", Theme.isDark)
                }
            }
            Item {
                id: cards

                objectName: "dashboardContent"
                width: parent.width
                height: tab.expanded ? Math.max(leftColumn.height, rightColumn.height) : leftColumn.height + 16 + rightColumn.height
                visible: homeModel.hasStats

                Column {
                    id: leftColumn

                    width: tab.expanded ? (cards.width - 16) * 3 / 5 : cards.width
                    spacing: 16

                    StartSellingBanner {
                        width: parent.width
                        onActivated: tab.selectTab(1)
                    }
                    Item {
                        id: quickMobileSlot

                        width: parent.width
                        height: childrenRect.height
                        visible: !tab.expanded
                    }
                    StatCardsGrid {
                        width: parent.width
                        visible: tab.expanded
                        figures: figuresModel
                        windowWidth: tab.windowWidth
                        onSalesClicked: homeModel.openScreen("/invoices")
                        onOrdersClicked: homeModel.openScreen("/invoices")
                        onCustomersClicked: homeModel.openScreen("/customers")
                        onLowStockClicked: tab.openLowStock()
                    }
                    AnalyticsOverviewCard {
                        width: parent.width
                        figures: figuresModel
                        onViewReports: tab.selectTab(4)
                    }
                    SalesByCategoryCard {
                        width: parent.width
                        figures: figuresModel
                        compact: tab.compact
                    }
                }
                Column {
                    id: rightColumn

                    x: tab.expanded ? leftColumn.width + 16 : 0
                    y: tab.expanded ? 0 : leftColumn.height + 16
                    width: tab.expanded ? cards.width - leftColumn.width - 16 : cards.width
                    spacing: 16

                    Item {
                        id: quickDesktopSlot

                        width: parent.width
                        height: childrenRect.height
                        visible: tab.expanded
                    }
                    LowStockAlertsCard {
                        width: parent.width
                        items: figuresModel.lowStock
                        onViewAll: tab.openLowStock()
                    }
                    ProductRankCard {
                        objectName: "topProductsCard"
                        width: parent.width
                        products: figuresModel.topSelling
                        title: qsTr("dash_top_selling")
                        iconName: "star"
                        emptyText: qsTr("dash_no_product_data")
                        onSeeAll: homeModel.openScreen("/selling-list?type=top")
                    }
                    ProductRankCard {
                        objectName: "leastSellingCard"
                        width: parent.width
                        topStyle: false
                        products: figuresModel.leastSelling
                        title: qsTr("dash_least_selling")
                        iconName: "trending_down"
                        emptyText: qsTr("dash_no_least_selling_data")
                        onSeeAll: homeModel.openScreen("/selling-list?type=least")
                    }
                }
                QuickActionsGrid {
                    parent: tab.expanded ? quickDesktopSlot : quickMobileSlot
                    width: parent.width
                    onNewSale: tab.selectTab(1)
                    onAddProduct: homeModel.openScreen("/add-product")
                    onViewOrders: homeModel.openScreen("/delivery-orders", {
                        "isDashboardView": true
                    })
                    onLowStock: tab.openLowStock()
                }
            }
        }
    }
}
