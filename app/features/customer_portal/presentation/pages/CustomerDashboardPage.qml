import QtQuick
import app.core
import app.features.customer_portal

// The customer's home ("/customer-dashboard"): the title bar with the menu, the tab shown
// (spending, orders, shops or profile) over the glass bottom bar, and the drawer. Each choice
// of a tab shows it afresh and loads its data again; a shop's page and an order's page open
// on top. Everything shown is the signed-in customer's and lives with this page.
Rectangle {
    id: page

    property int currentIndex: 0
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: Math.max(Responsive.isCompactScreen(windowWidth) ? 16 : 24, (width - 760) / 2)
    readonly property var titleKeys: ["portal_title_spending", "portal_title_orders", "portal_title_shops", "portal_title_profile"]
    property var openedShop
    property customerOrderDetail openedOrder

    function loadTab(index: int) {
        switch (index) {
        case 0:
            dashboardHolder.loadDashboard();
            break;
        case 1:
            ordersHolder.loadOrders();
            break;
        case 2:
            shopsHolder.loadShops();
            break;
        case 3:
            profileHolder.loadProfile();
            break;
        }
    }
    function showTab(index: int) {
        page.currentIndex = index;
        page.loadTab(index);
    }
    function openShop(shopId: string) {
        page.openedShop = shopsHolder.shop(shopId);
        shopLayer.active = true;
    }
    function openOrder(order: customerOrderDetail) {
        page.openedOrder = order;
        orderLayer.active = true;
    }

    objectName: "customerDashboardPage"
    color: Theme.background
    Component.onCompleted: page.loadTab(0)

    CustomerDashboardCubit {
        id: dashboardHolder
    }
    CustomerOrdersCubit {
        id: ordersHolder
    }
    CustomerShopsCubit {
        id: shopsHolder
    }
    CustomerProfileCubit {
        id: profileHolder
    }
    SignOutAction {
        id: signOutAction
    }
    Item {
        id: titleBar

        width: parent.width
        height: 60

        IconButton {
            objectName: "portalMenu"
            x: page.sideMargin - 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            iconName: "menu"
            tip: qsTr("portal_menu")
            onClicked: drawer.open()
        }
        Text {
            objectName: "portalTitle"
            x: page.sideMargin + 40
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr(page.titleKeys[page.currentIndex])
            font: Theme.font(18, 800)
            color: Theme.textPrimary
        }
        IconButton {
            objectName: "portalRefresh"
            anchors.right: parent.right
            anchors.rightMargin: page.sideMargin - 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            visible: page.currentIndex === 0
            iconName: "refresh"
            tip: qsTr("portal_refresh")
            onClicked: dashboardHolder.loadDashboard()
        }
    }
    GlassNavScope {
        id: tabArea

        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: true

        Loader {
            id: tabLoader

            anchors.fill: parent
            sourceComponent: [homeTab, ordersTab, shopsTab, profileTab][page.currentIndex]
            onLoaded: fadeIn.restart()

            NumberAnimation {
                id: fadeIn

                target: tabLoader
                property: "opacity"
                from: 0
                to: 1
                duration: Theme.reducedMotion ? 0 : 280
            }
        }
    }
    CustomerBottomNavBar {
        objectName: "portalBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        blurSource: tabArea
        selectedTab: page.currentIndex
        onTabSelected: index => page.showTab(index)
    }
    CustomerNavigationDrawer {
        id: drawer

        parent: page
        userName: dashboardHolder.userName
        selectedTab: page.currentIndex
        onTabSelected: index => page.showTab(index)
        onHelpClicked: Router.push("/help-support")
        onSignOutClicked: signOutAction.signOut()
    }
    Loader {
        id: shopLayer

        anchors.fill: parent
        active: false

        // qmllint disable unqualified
        sourceComponent: CustomerShopDetailPage {
            shop: page.openedShop
            maxWidth: 760
            onBackClicked: shopLayer.active = false
            onOrderPlaced: ordersHolder.loadOrders()
            onViewOrder: order => page.openOrder(order)
        }
        // qmllint enable unqualified
    }
    Loader {
        id: orderLayer

        anchors.fill: parent
        active: false

        // qmllint disable unqualified
        sourceComponent: CustomerOrderDetailPage {
            order: page.openedOrder
            onBackClicked: orderLayer.active = false
        }
        // qmllint enable unqualified
    }

    // qmllint disable unqualified
    Component {
        id: homeTab

        CustomerHomeTab {
            dashboard: dashboardHolder
            sideMargin: page.sideMargin
        }
    }
    Component {
        id: ordersTab

        CustomerOrdersTab {
            orders: ordersHolder
            sideMargin: page.sideMargin
            onOrderClicked: id => page.openOrder(ordersHolder.orderDetail(id))
        }
    }
    Component {
        id: shopsTab

        CustomerShopsTab {
            shops: shopsHolder
            sideMargin: page.sideMargin
            onShopClicked: id => page.openShop(id)
        }
    }
    Component {
        id: profileTab

        CustomerProfileTab {
            profile: profileHolder
            sideMargin: page.sideMargin
            onHelpClicked: Router.push("/help-support")
            onSignOutClicked: signOutAction.signOut()
        }
    }
    // qmllint enable unqualified
}
