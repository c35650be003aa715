import QtQuick
import app.core
import app.features.customers

// Adds a customer to the active shop, or edits the `customer` given: general, contact (with the
// state and city pickers) and notes cards, and for a new customer the opening balance with its
// direction. Fields are checked on save; the first message is told as a toast. A save that the
// service took closes the page (the lists reload, and a sale that asked for the customer takes
// it); a failed one keeps everything typed. A sale's customer refused for a phone another
// customer has is offered that customer instead.
Item {
    id: page

    property var customer
    property bool forSale: false
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: !Responsive.isCompactScreen(windowWidth)
    readonly property bool saved: form.status === ActionStatus.Success

    objectName: "addCustomerPage"
    Component.onCompleted: {
        if (page.customer !== undefined)
            form.edit(page.customer);
    }
    onSavedChanged: {
        if (saved)
            Router.pop();
    }

    AddCustomerCubit {
        id: form

        forSale: page.forSale
    }
    ActionToasts {
        status: form.status
        errorMessage: form.errorMessage
        successText: qsTr(form.editing ? "toast_customer_update_success" : "toast_customer_add_success")
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "addCustomerHeader"
        x: 8
        width: parent.width - 24
        title: qsTr(form.editing ? "edit_customer" : "add_customer")
        backName: "addCustomerBack"
        onBackClicked: Router.pop()
    }
    Flickable {
        id: scroll

        objectName: "addCustomerScroll"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: content

            readonly property real maxWidth: page.wide ? 1100 : 640
            readonly property real columnWidth: page.wide ? (width - 20) / 2 : width

            x: (scroll.width - width) / 2
            y: 8
            width: Math.min(scroll.width - 32, maxWidth)
            height: Math.max(left.height, right.height)

            Column {
                id: left

                width: content.columnWidth
                spacing: 16

                FormSectionCard {
                    width: parent.width
                    title: qsTr("general_info")
                    description: qsTr("customer_info_desc")

                    FormTextField {
                        width: parent.width
                        field: form.fields.field("name")
                        namePrefix: "customerForm"
                        label: qsTr("customer_name_label")
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("phone")
                        namePrefix: "customerForm"
                        label: qsTr("phone_number")
                        required: true
                        inputMethodHints: Qt.ImhDialableCharactersOnly
                    }
                    // The service refused the phone because a customer of the shop has it: a
                    // sale takes that customer with one tap, or the seller corrects the phone.
                    AppButton {
                        objectName: "customerFormUseExisting"
                        width: parent.width
                        visible: page.forSale && form.existingName !== ""
                        variant: "outlined"
                        iconName: "person"
                        text: I18n.trArgs("pos_use_existing_customer", {
                            "name": form.existingName
                        })
                        onClicked: {
                            form.useExisting();
                            Router.pop();
                        }
                    }
                }
                FormSectionCard {
                    width: parent.width
                    title: qsTr("contact_info")
                    description: qsTr("contact_info_desc")

                    FormTextField {
                        width: parent.width
                        field: form.fields.field("email")
                        namePrefix: "customerForm"
                        label: qsTr("email")
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("address")
                        namePrefix: "customerForm"
                        label: qsTr("address")
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("pincode")
                        namePrefix: "customerForm"
                        label: qsTr("pincode")
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                    SearchableDropdown {
                        objectName: "customerForm_state"
                        width: parent.width
                        label: qsTr("state")
                        hint: qsTr("state")
                        iconName: "map"
                        model: form.places.states
                        value: form.places.stateId
                        emptyNotice: I18n.trArgs("list_empty_refresh", {
                            "name": qsTr("state")
                        })
                        onChosen: value => form.places.selectState(value)
                    }
                    SearchableDropdown {
                        objectName: "customerForm_city"
                        width: parent.width
                        label: qsTr("city")
                        hint: qsTr("city")
                        iconName: "location_city"
                        model: form.places.cities
                        value: form.places.cityId
                        emptyNotice: I18n.trArgs("list_empty_refresh", {
                            "name": qsTr("city")
                        })
                        onChosen: value => form.places.selectCity(value)
                    }
                    InlineLoadError {
                        objectName: "customerFormPlacesError"
                        width: parent.width
                        message: form.places.errorMessage
                        onRetryClicked: form.places.retry()
                    }
                }
                FormSectionCard {
                    width: parent.width
                    title: qsTr("notes_label")
                    description: qsTr("notes_desc")

                    FormTextField {
                        width: parent.width
                        field: form.fields.field("notes")
                        namePrefix: "customerForm"
                        hint: qsTr("notes_hint")
                        lines: 4
                    }
                }
            }
            Column {
                id: right

                x: page.wide ? content.columnWidth + 20 : 0
                y: page.wide ? 0 : left.height + 16
                width: content.columnWidth
                spacing: 16

                OpeningBalanceCard {
                    width: parent.width
                    visible: !form.editing
                    form: form
                }
                AppButton {
                    objectName: "customerFormSave"
                    width: parent.width
                    enabled: form.status !== ActionStatus.Loading
                    text: form.status === ActionStatus.Loading ? qsTr("saving") : qsTr(form.editing ? "edit_customer" : "add_customer")
                    onClicked: form.save()
                }
            }
        }
    }
}
