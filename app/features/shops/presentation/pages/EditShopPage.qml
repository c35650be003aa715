import QtQuick
import app.core
import app.features.shops

// "/edit-shop?id=..": a shop's changes. The list hands the shop over; opened by its id alone,
// the page reads it first (a placeholder meanwhile, an error with Retry when it cannot). After
// a save the shop list reloads and the page closes.
Rectangle {
    id: page

    property string shopId
    property var shop

    objectName: "editShopPage"
    color: Theme.background
    Component.onCompleted: form.startEdit(page.shop, page.shopId)

    ShopFormCubit {
        id: form

        readonly property bool saved: form.status === ActionStatus.Success

        onSavedChanged: {
            if (form.saved)
                Router.pop();
        }
    }
    ActionToasts {
        status: form.status
        errorMessage: form.errorMessage
        successText: qsTr("toast_shop_update_success")
    }

    PageHeader {
        id: header

        objectName: "editShopHeader"
        x: 16
        y: 8
        width: parent.width - 32
        title: qsTr("edit_shop")
        subtitle: form.shopName !== "" ? form.shopName : qsTr("loading")
        backName: "editShopBack"
        onBackClicked: Router.pop()
    }
    ShopFormSkeletonLoader {
        objectName: "editShopSkeleton"
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(640, parent.width - 32)
        visible: form.loadStatus === ActionStatus.Loading
    }
    ErrorRetryView {
        objectName: "editShopError"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: form.loadStatus === ActionStatus.Failure
        message: qsTr("error_loading_shop")
        onRetryClicked: form.retryLoad()
    }
    ShopFormView {
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: form.loadStatus === ActionStatus.Success
        form: form
    }
}
