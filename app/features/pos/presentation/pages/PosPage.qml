pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app.core
import app.features.pos

// The sale tab: search, category chips and the product grid beside the cart. Wide and
// landscape windows show the cart as a side panel that turns into checkout; compact windows
// show a summary bar that opens the cart sheet, and checkout in a sheet. The search field has
// the keys when the screen opens and again after a tile tap, a closed sheet and a sale; a
// scanner's code reaches the lookup whichever item has the keys.
PosResponsiveWrapper {
    id: page

    readonly property PosSaleScreen screen: PosSaleScreen {}
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property real windowHeight: Window.height > 0 ? Window.height : height
    readonly property string layout: PosRules.layoutFor(windowWidth, windowHeight)
    readonly property bool usesSidePanel: layout !== "compact"
    readonly property bool landscapeChrome: PosRules.landscapeChrome(windowWidth, windowHeight)
    readonly property bool expanded: windowWidth >= 1024
    readonly property real bottomClearance: expanded ? 0 : GlassNavScope.barExtent
    readonly property real panelWidth: PosRules.sidePanelWidth(windowWidth, windowHeight)
    readonly property bool sideCheckoutShown: usesSidePanel && screen.cart.sidePanelCheckout
    // Made the first time a checkout asks for it, and kept from then on.
    property PosCustomerPicker customerPicker: null
    // The page is being destroyed: its sheets and pickers close with it, and nothing of it takes
    // the keys any more.
    property bool goingAway: false

    function focusSearch() {
        if (!page.goingAway)
            searchBar.focusField();
    }

    function focusSideCheckout() {
        (sideCheckoutSlot.children[0] as PosCheckoutPanel)?.focusAmount();
    }

    // Where the keys go back to once a picker or dialog is done: checkout's amount while
    // checkout shows, else the search field.
    function focusHome() {
        if (checkoutSheet.visible)
            (checkoutSheet.contentChildren[0] as PosCheckoutPanel)?.focusAmount();
        else if (page.sideCheckoutShown)
            page.focusSideCheckout();
        else
            page.focusSearch();
    }

    function openCustomerPicker(dialog: bool) {
        if (!page.customerPicker) {
            page.customerPicker = customerPickerComponent.createObject(page) as PosCustomerPicker;
            page.customerPicker?.closed.connect(page.focusHome);
        }
        page.customerPicker.asDialog = dialog;
        page.customerPicker.open();
    }

    objectName: "posPage"
    // Checkout takes the keys at the amount received; back from it (a sale, the back button)
    // the search field has them again.
    onSideCheckoutShownChanged: {
        if (page.sideCheckoutShown)
            // Qt 6.4's types give Qt.callLater as a property, not a method: type check off.
            Qt.callLater(page.focusSideCheckout); // qmllint disable type
        else
            page.focusSearch();
    }
    Keys.onReturnPressed: event => event.accepted = PosRules.pressButton(page.Window.activeFocusItem)
    Keys.onEnterPressed: event => event.accepted = PosRules.pressButton(page.Window.activeFocusItem)
    // An Escape the search field left over does not ask to leave the app while a sale is rung up.
    Keys.onEscapePressed: event => event.accepted = !page.screen.cart.cartEmpty
    Component.onDestruction: page.goingAway = true
    Component.onCompleted: {
        // Qt 6.4's types give Qt.callLater as a property, not a method: type check off on each.
        Qt.callLater(page.screen.visited); // qmllint disable type
        Qt.callLater(page.focusSearch); // qmllint disable type
    }
    onVisibleChanged: {
        if (visible) {
            page.screen.visited();
            page.focusSearch();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    ActionToasts {
        status: ActionStatus.Failure
        errorMessage: page.screen.failures.errorMessage
        refusals: page.screen.failures.count
    }
    ActionToasts {
        status: ActionStatus.Failure
        errorMessage: page.screen.ringUp.scanRefusals.errorMessage
        refusals: page.screen.ringUp.scanRefusals.count
        failureType: "warning"
    }
    ActionToasts {
        id: scanUnavailable

        status: ActionStatus.Failure
        failureType: "info"
    }
    ActionToasts {
        status: page.screen.cart.holdStatus
        errorMessage: page.screen.cart.holdErrorMessage
        successText: qsTr("pos_order_held_success")
    }
    ActionToasts {
        status: page.screen.checkout.checkoutStatus
        successText: qsTr("pos_payment_confirmed")
    }
    PosScannerKeys {
        window: page.Window.window as Window
        active: page.visible
        onScanned: (code, inPopup) => page.screen.ringUp.scanCode(code, inPopup)
    }
    Connections {
        target: page.screen.ringUp

        function onQuantitySheetRequested(entry: PosQuantityEntry) {
            const sheet = quantitySheetComponent.createObject(page, {
                "entry": entry
            }) as Popup;
            sheet?.closed.connect(page.focusSearch);
            sheet?.open();
        }
        function onSearchConsumed() {
            searchBar.clear();
            page.focusSearch();
        }
        function onSearchUnmatched() {
            searchBar.selectAll();
        }
    }
    Connections {
        target: page.screen.checkout

        function onCheckoutSheetRequested() {
            checkoutSheet.open();
        }
        function onCheckoutSheetDone() {
            checkoutSheet.closedBySale = true;
            checkoutSheet.close();
        }
    }
    Connections {
        target: page.screen

        function onPrinterPickerRequested() {
            const picker = printerPickerComponent.createObject(page) as Popup;
            picker?.closed.connect(page.focusSearch);
            picker?.open();
        }
    }
    Connections {
        target: Router

        // Back from the held orders: a resumed cart opens its sheet.
        function onNavigated(operation: string, pageInfo: var) {
            if (operation === "pop" && page.visible)
                page.screen.visited();
        }
    }

    Item {
        id: catalogColumn

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: sidePanelSlot.left

        Item {
            id: header

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: page.landscapeChrome ? 8 : 14
            height: 46

            PosSearchBar {
                id: searchBar

                anchors.left: parent.left
                anchors.right: headerButtons.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                onTextEdited: text => page.screen.catalog.setSearchText(text)
                onSubmitted: text => page.screen.ringUp.submitSearch(text)
                onScannerPressed: scanUnavailable.notice(qsTr("pos_fast_scan_unavailable"))
            }
            Row {
                id: headerButtons

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                PosHeaderButton {
                    objectName: "posDeliveryOrders"
                    iconName: "local_shipping"
                    count: page.screen.cart.deliveryCount
                    tip: qsTr("pos_delivery_orders")
                    onClicked: Router.push("/delivery-orders")
                }
                PosHeaderButton {
                    objectName: "posHeldOrders"
                    iconName: "pause_circle"
                    count: page.screen.cart.heldCount
                    tip: qsTr("pos_held_orders")
                    onClicked: Router.push("/held-orders")
                }
            }
        }
        // A booked sale's receipt that did not print (also before a restart) is offered here.
        PosUnprintedReceiptNotice {
            id: unprinted

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: visible ? 8 : 0
            height: implicitHeight
            screen: page.screen
        }
        // With no lines the cart is not shown, and its notice with it: a sale that may be booked
        // says so here, with the choices that free the screen.
        PosUnansweredNotice {
            id: unansweredWithoutLines

            objectName: "posEmptyCartUnansweredNotice"
            offersRetry: true
            visible: page.screen.checkout.orderUnanswered && page.screen.cart.cartEmpty
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: unprinted.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: visible ? 8 : 0
            height: implicitHeight
            screen: page.screen
        }
        PosCategoryChips {
            id: chips

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: unansweredWithoutLines.bottom
            anchors.topMargin: page.landscapeChrome ? 4 : 8
            categories: page.screen.catalog.categories
            selectedId: page.screen.catalog.selectedCategoryId
            layoutMode: page.screen.catalog.layoutMode
            compact: page.landscapeChrome
            onCategorySelected: categoryId => {
                page.screen.catalog.selectCategory(categoryId);
                grid.scrollToCategory(categoryId);
            }
            onLayoutToggled: page.screen.catalog.cycleLayoutMode()
        }
        PosProductGrid {
            id: grid

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: chips.bottom
            anchors.topMargin: 6
            anchors.bottom: parent.bottom
            screen: page.screen
            windowWidth: page.windowWidth
            windowHeight: page.windowHeight
            panelShown: page.usesSidePanel && !page.screen.cart.cartEmpty
            bottomSpace: (page.expanded && page.usesSidePanel ? 0 : page.bottomClearance) + (page.usesSidePanel ? 16 : page.screen.cart.cartEmpty ? 24 : page.screen.cart.isSheetExpanded ? 360 : 100)
        }
    }
    Item {
        id: sidePanelSlot

        objectName: "posSidePanel"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: page.usesSidePanel && !page.screen.cart.cartEmpty ? page.panelWidth : 0
        clip: true
        visible: page.usesSidePanel

        Behavior on width {
            enabled: !Theme.reducedMotion

            NumberAnimation {
                duration: 260
                easing.type: Easing.OutCubic
            }
        }

        Rectangle {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: page.panelWidth
            color: Theme.card

            Rectangle {
                width: 1
                height: parent.height
                color: Theme.border
            }
            PosCartPanel {
                anchors.fill: parent
                anchors.margins: 14
                anchors.bottomMargin: 14 + page.bottomClearance
                screen: page.screen
                compact: page.landscapeChrome
                visible: !page.screen.cart.cartEmpty && !page.screen.cart.sidePanelCheckout
                onCheckoutRequested: page.screen.checkout.proceedToCheckout()
                onKeysDone: page.focusSearch()
            }
            Item {
                id: sideCheckoutSlot

                readonly property bool wanted: page.usesSidePanel && page.screen.cart.sidePanelCheckout

                anchors.fill: parent
                anchors.margins: 14
                anchors.bottomMargin: 14 + page.bottomClearance
                visible: sideCheckoutSlot.wanted
                // The panel is made on the first checkout in this layout and kept from then on.
                onWantedChanged: {
                    if (sideCheckoutSlot.wanted && sideCheckoutSlot.children.length === 0)
                        sideCheckoutComponent.createObject(sideCheckoutSlot);
                }
            }
        }
    }
    // The compact layout's summary bar and cart sheet, made only in that layout: hidden, they
    // would still build a second set of cart lines on every change of the cart.
    Repeater {
        model: page.usesSidePanel ? 0 : 1

        delegate: Item {
            objectName: "posCompactOverlay"
            width: page.width
            height: page.height - page.bottomClearance
            visible: !page.screen.cart.cartEmpty

            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
                opacity: page.screen.cart.isSheetExpanded ? 0.4 : 0
                visible: opacity > 0.01

                Behavior on opacity {
                    enabled: !Theme.reducedMotion

                    NumberAnimation {
                        duration: 260
                    }
                }

                TapHandler {
                    onTapped: page.screen.cart.collapseSheet()
                }
            }
            PosCartSummaryBar {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                anchors.bottomMargin: 8
                screen: page.screen
                visible: !page.screen.cart.isSheetExpanded
                onExpandRequested: page.screen.cart.toggleSheet()
                onPayRequested: page.screen.checkout.openCheckout()
            }
            Rectangle {
                id: cartSheet

                objectName: "posCartSheet"
                anchors.left: parent.left
                anchors.right: parent.right
                y: (page.screen.cart.isSheetExpanded ? parent.height - height : parent.height) + sheetDrag.offset
                height: Math.min(Math.max(parent.height * 0.68, 360), parent.height - 24)
                radius: 24
                color: Theme.card
                visible: y < parent.height

                Behavior on y {
                    enabled: !sheetDrag.active && !Theme.reducedMotion

                    NumberAnimation {
                        duration: 260
                        easing.type: Easing.OutCubic
                    }
                }

                // A quick swipe down closes the sheet; the lines' own list still scrolls.
                FlingDownHandler {
                    id: sheetDrag

                    objectName: "posCartSheetDrag"
                    onFlungDown: page.screen.cart.collapseSheet()
                }

                Item {
                    objectName: "posCartSheetHandle"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 22

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 10
                        width: 40
                        height: 4
                        radius: 2
                        color: Theme.border
                    }
                    TapHandler {
                        onTapped: page.screen.cart.collapseSheet()
                    }
                }
                PosCartPanel {
                    anchors.fill: parent
                    anchors.margins: 14
                    anchors.topMargin: 22
                    screen: page.screen
                    sheetMode: true
                    onMinimizeRequested: page.screen.cart.collapseSheet()
                    onCheckoutRequested: page.screen.checkout.openCheckout()
                    onKeysDone: page.focusSearch()
                }
            }
        }
    }
    Popup {
        id: checkoutSheet

        property bool closedBySale: false

        objectName: "posCheckoutSheet"
        parent: T.Overlay.overlay
        modal: true
        focus: true
        width: Math.min(parent ? parent.width : 480, 560)
        height: Math.max(Math.min(420, (parent ? parent.height : 600) * 0.92), Math.min((parent ? parent.height : 600) * 0.72, (parent ? parent.height : 600) * 0.92))
        x: parent ? (parent.width - width) / 2 : 0
        y: (parent ? parent.height - height : 0) + checkoutDrag.offset
        padding: 16
        topPadding: 22
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // The panel is made when the sheet first opens and kept from then on.
        onAboutToShow: {
            if (checkoutSheet.contentChildren.length === 0)
                checkoutSheetPanel.createObject(checkoutSheet.contentItem);
        }
        onOpened: {
            closedBySale = false;
            (checkoutSheet.contentChildren[0] as PosCheckoutPanel)?.focusAmount();
        }
        onClosed: {
            if (!closedBySale)
                page.screen.checkout.checkoutSheetDismissed();
            page.focusSearch();
        }
        background: Rectangle {
            radius: 24
            color: Theme.card

            // A quick swipe down dismisses the sheet, as a tap outside it does.
            FlingDownHandler {
                id: checkoutDrag

                objectName: "posCheckoutSheetDrag"
                onFlungDown: checkoutSheet.close()
            }
            Rectangle {
                objectName: "posCheckoutSheetHandle"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10
                width: 40
                height: 4
                radius: 2
                color: Theme.border
            }
        }
        contentItem: Item {}
    }
    Component {
        id: customerPickerComponent

        PosCustomerPicker {
            screen: page.screen
        }
    }
    Component {
        id: sideCheckoutComponent

        PosCheckoutPanel {
            anchors.fill: parent
            screen: page.screen
            compact: page.landscapeChrome
            onBackRequested: page.screen.checkout.backToCart()
            onCustomerPickerRequested: page.openCustomerPicker(true)
        }
    }
    Component {
        id: checkoutSheetPanel

        PosCheckoutPanel {
            anchors.fill: parent
            visible: checkoutSheet.visible
            screen: page.screen
            sheetMode: true
            onCloseRequested: checkoutSheet.close()
            onCustomerPickerRequested: page.openCustomerPicker(false)
        }
    }
    Component {
        id: quantitySheetComponent

        PosQuantitySheet {}
    }
    Component {
        id: printerPickerComponent

        BluetoothDevicePickerDialog {
            id: picker

            cubit: BluetoothDevicePickerCubit {}
            onFinished: connected => {
                page.screen.printerPickerFinished(connected);
                picker.destroy();
            }
        }
    }
}
