import QtQuick
import app.features.dashboard

// One tab of the dashboard's stack. Its page is built when the tab is first mounted, kept while
// it stays mounted (hidden tabs are invisible, which pauses their animations) and built afresh
// when its identity changes.
Item {
    id: slot

    required property DashboardShell shell
    required property int tabIndex
    // Built since the start or the shop's last change (DashboardShell.tabs).
    required property bool mounted
    // A new key builds the products or the sale tab afresh (see DashboardShell).
    readonly property string identity: tabIndex === shell.productsTab ? shell.productsTabKey
                                     : tabIndex === shell.saleTab ? shell.saleTabKey : ""
    readonly property Item page: loader.item as Item

    function reload() {
        loader.source = "";
        if (!mounted)
            return;
        const url = shell.tabPageUrl(tabIndex);
        if (url !== "")
            loader.setSource(url, shell.tabPageProperties(tabIndex));
        else
            loader.setSource(Qt.resolvedUrl("DashboardTabPlaceholder.qml"), {
                    "titleKey": shell.tabTitleKey(tabIndex)
                });
    }

    objectName: "dashboardTab_" + tabIndex
    visible: tabIndex === shell.selectedTab

    onMountedChanged: reload()
    onIdentityChanged: {
        if (mounted)
            reload();
    }
    Component.onCompleted: {
        if (mounted)
            reload();
    }

    Loader {
        id: loader

        anchors.fill: parent
    }
}
