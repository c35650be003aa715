import QtQuick
import app.core
import app.features.shops

// "/add-shop": a new shop. After the service created it the shop list reloads and the page
// closes; a refusal is told and the form keeps what was typed.
Rectangle {
    id: page

    objectName: "addShopPage"
    color: Theme.background
    Component.onCompleted: form.startNew()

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
        successText: qsTr("toast_shop_add_success")
    }

    PageHeader {
        id: header

        objectName: "addShopHeader"
        x: 16
        y: 8
        width: parent.width - 32
        title: qsTr("add_new_shop")
        subtitle: qsTr("add_shop_subtitle")
        showBack: form.status !== ActionStatus.Loading
        backName: "addShopBack"
        onBackClicked: Router.pop()
    }
    ShopFormView {
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        form: form
    }
}
