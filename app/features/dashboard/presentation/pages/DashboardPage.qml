import QtQuick
import app.core
import app.features.dashboard

// The signed-in home of owners, managers and sellers: fifteen tabs of which one shows, a
// sidebar on wide windows, a drawer and a bottom bar on narrower ones. A back request (Escape,
// the mouse's back button) never leaves the dashboard: it asks whether to exit the app.
FocusScope {
    id: page

    // The tab the route names ("tab" query).
    property int initialTab: 0
    readonly property bool wide: Responsive.isExpanded(width)

    function openDrawer() {
        if (!wide)
            drawer.open();
    }

    function requestBack() {
        exitDialog.open();
    }

    objectName: "dashboardPage"
    focus: true

    onWideChanged: {
        if (wide)
            drawer.close();
    }
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true;
            page.requestBack();
        }
    }

    DashboardShell {
        id: frameState

        initialTab: page.initialTab
        onSignOutRequested: signOutDialog.open()
        onDrawerRequested: page.openDrawer()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: page.requestBack()
    }

    Loader {
        id: sidebarLoader

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        active: page.wide

        // qmllint disable unqualified
        sourceComponent: DashboardPersistentSidebar {
            selectedTab: frameState.selectedTab
            collapsed: frameState.sidebarCollapsed
            onMenuSelected: entryId => frameState.handleMenuSelection(entryId)
            onTabSelected: index => frameState.selectTab(index)
            onCollapseToggled: frameState.toggleSidebar()
        }
        // qmllint enable unqualified
    }

    GlassNavScope {
        id: tabArea

        objectName: "dashboardTabArea"
        anchors.left: page.wide ? sidebarLoader.right : parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        active: !page.wide
        clip: true

        Repeater {
            model: frameState.tabs

            // qmllint disable unqualified
            DashboardTabSlot {
                anchors.fill: parent
                shell: frameState
            }
            // qmllint enable unqualified
        }
    }

    DashboardBottomNavBar {
        objectName: "dashboardBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !page.wide
        blurSource: tabArea
        selectedTab: frameState.selectedTab
        onTabSelected: index => frameState.selectTab(index)
    }

    AppNavigationDrawer {
        id: drawer

        interactive: !page.wide
        selectedTab: frameState.selectedTab
        onMenuSelected: entryId => frameState.handleMenuSelection(entryId)
        // A closed popup leaves the keys with the window; take them back unless a page opened
        // from the menu has them.
        onClosed: {
            const holder = page.Window.activeFocusItem;
            if (!holder || holder === page.Window.contentItem)
                page.forceActiveFocus();
        }
    }

    ConfirmDialog {
        id: exitDialog

        namePrefix: "exitDialog"
        title: "Exit App"
        message: "Are you sure you want to exit?"
        declineText: "No"
        confirmText: "Yes"
        onConfirmed: Qt.quit()
        onClosed: page.forceActiveFocus()
    }

    ConfirmDialog {
        id: signOutDialog

        namePrefix: "signOutDialog"
        title: qsTr("nav_sign_out")
        message: "Are you sure you want to sign out?"
        declineText: qsTr("cancel")
        confirmText: qsTr("nav_sign_out")
        onConfirmed: frameState.signOut()
        onClosed: page.forceActiveFocus()
    }
}
