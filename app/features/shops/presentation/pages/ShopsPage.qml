pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.shops

// The owner's shops: the header with how many there are and are active, the summary cards, and
// one card per shop with edit and delete; "Add Shop" opens the shop form. The page stands alone
// on "/shops" (with a back arrow) and is the shell's shops tab. Pulling the list down reloads.
Rectangle {
    id: page

    property bool standAlone: false
    readonly property ShopListingCubit list: model.list
    readonly property real pullThreshold: 64

    objectName: "shopsPage"
    color: Theme.background

    ShopsPageModel {
        id: model
    }
    ActionToasts {
        status: page.list.deleteStatus
        errorMessage: page.list.deleteErrorMessage
        successText: qsTr("toast_shop_delete_success")
    }
    ShopDeleteDialog {
        id: deleteDialog

        onConfirmed: page.list.remove(shopId)
    }

    Flickable {
        id: scroll

        objectName: "shopsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height + 1, content.height + 96)
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (contentY < -page.pullThreshold)
                page.list.startRefresh();
        }

        Column {
            id: content

            x: 16
            y: 12
            width: scroll.width - 32
            spacing: 16

            PageHeader {
                objectName: "shopsHeader"
                width: parent.width
                title: qsTr("manage_shops")
                subtitle: I18n.trArgs("shops_summary", {
                    "total": page.list.totalCount,
                    "count": page.list.activeCount
                })
                showBack: page.standAlone
                backName: "shopsBackButton"
                onBackClicked: Router.pop()

                IconButton {
                    objectName: "shopsHeaderAdd"
                    restColor: Theme.primary
                    pressedColor: Theme.lowerLightness(restColor, 0.08)
                    radius: 12
                    iconName: "add"
                    iconColor: Theme.onPrimary
                    tip: qsTr("add_shop")
                    onClicked: Router.push("/add-shop")
                }
            }

            ShopSummaryCards {
                width: parent.width
                total: page.list.totalCount
                active: page.list.activeCount
            }

            BusySpinner {
                objectName: "shopsRefreshing"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.list.loading === ListLoad.Refresh && page.list.totalCount > 0
                color: Theme.primary
            }

            ListPage {
                width: parent.width
                body: page.list.body
                namePrefix: "shops"
                messageTopPadding: 48
                errorText: qsTr("error_loading_shops")
                emptyIcon: "store"
                emptyTitle: qsTr("no_shops_found")
                onRetry: page.list.loadInitialData()

                skeleton: Column {
                    width: parent.width
                    spacing: 12

                    Repeater {
                        model: 4

                        ShopSkeletonLoader {
                            width: parent.width
                        }
                    }
                }

                Column {
                    objectName: "shopsList"
                    width: parent.width
                    spacing: 12

                    Repeater {
                        model: page.list.shops

                        ShopCard {
                            id: card

                            width: parent.width
                            onEditRequested: Router.push("/edit-shop?id=" + encodeURIComponent(card.shopId), page.list.shopValue(card.shopId))
                            onDeleteRequested: {
                                deleteDialog.shopId = card.shopId;
                                deleteDialog.shopName = card.name;
                                deleteDialog.open();
                            }
                        }
                    }
                }
            }
        }
    }

    AppButton {
        objectName: "shopsAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        visible: page.list.loading === ListLoad.None || page.list.totalCount > 0
        iconName: "add"
        text: qsTr("add_shop")
        onClicked: Router.push("/add-shop")
    }
}
