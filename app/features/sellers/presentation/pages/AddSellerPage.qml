import QtQuick
import app.core
import app.features.sellers

// "/add-seller": a new seller, or (with the route's "seller") the change of one. After a save
// the page closes; a refusal is told and the form keeps what was typed.
Rectangle {
    id: page

    property var seller

    objectName: "addSellerPage"
    color: Theme.background
    Component.onCompleted: form.start(page.seller)

    Component.onDestruction: form.close()

    SellerForm {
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
        successText: qsTr(form.editing ? "seller_updated" : "seller_added")
    }

    PageHeader {
        id: header

        objectName: "addSellerHeader"
        x: 16
        y: 8
        width: parent.width - 32
        title: qsTr(form.editing ? "edit_seller" : "add_seller")
        backName: "addSellerBack"
        onBackClicked: Router.pop()
    }

    Flickable {
        id: scroll

        objectName: "sellerFormScroll"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.height + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            x: (scroll.width - width) / 2
            y: 20
            width: Math.min(scroll.width < 600 ? 600 : 800, scroll.width - 40)
            spacing: 32

            Rectangle {
                width: parent.width
                height: fields.height + 40
                radius: 18
                color: Theme.card
                border.width: 1
                border.color: Theme.border

                Column {
                    id: fields

                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 16

                    Row {
                        spacing: 8

                        Rectangle {
                            width: 4
                            height: 20
                            radius: 2
                            color: Theme.primary
                        }
                        Text {
                            text: qsTr("seller_details")
                            font: Theme.font(16, 700)
                            color: Theme.textPrimary
                            textFormat: Text.PlainText
                        }
                    }
                    SearchableDropdown {
                        objectName: "sellerFormShop"
                        width: parent.width
                        label: qsTr("seller_select_shop")
                        hint: qsTr("seller_select_shop")
                        required: true
                        iconName: "storefront"
                        model: form.shops
                        value: form.shopId
                        error: form.shopError
                        onChosen: value => form.chooseShop(value)
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("firstName")
                        namePrefix: "sellerForm"
                        label: qsTr("seller_first_name")
                        required: true
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("lastName")
                        namePrefix: "sellerForm"
                        label: qsTr("seller_last_name")
                        required: true
                    }
                    FormTextField {
                        width: parent.width
                        visible: !form.editing
                        field: form.fields.field("phone")
                        namePrefix: "sellerForm"
                        label: qsTr("phone_number")
                        hint: qsTr("shop_contact_hint")
                        required: true
                        inputMethodHints: Qt.ImhDialableCharactersOnly
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("email")
                        namePrefix: "sellerForm"
                        label: qsTr("email")
                        required: true
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("password")
                        namePrefix: "sellerForm"
                        label: qsTr("seller_password")
                        hint: form.editing ? qsTr("seller_password_keep") : ""
                        required: !form.editing
                        password: true
                    }
                    ToggleTile {
                        objectName: "sellerFormActive"
                        width: parent.width
                        visible: form.editing
                        title: qsTr("seller_active_status")
                        checked: form.isActive
                        onToggled: on => form.isActive = on
                    }
                }
            }

            AppButton {
                objectName: "sellerFormSubmit"
                width: parent.width
                enabled: form.status !== ActionStatus.Loading
                text: form.status === ActionStatus.Loading ? qsTr("loading") : qsTr(form.editing ? "seller_save_changes" : "add_seller")
                onClicked: form.submit()
            }
        }
    }
}
