import QtQuick
import app.core
import app.features.purchases

// Adds a supplier to the active shop, or edits the `supplier` given (a supplier without an id,
// as the order form's picker gives it with a typed name, is added): general, contact (with the
// state and city pickers) and notes cards. Fields are checked on save; the first message is told
// as a toast. A save that the service took closes the page; a failed one keeps everything typed.
Item {
    id: page

    property var supplier
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: !Responsive.isCompactScreen(windowWidth)
    readonly property bool saved: form.status === ActionStatus.Success

    objectName: "addSupplierPage"
    Component.onCompleted: {
        if (page.supplier !== undefined)
            form.start(page.supplier);
    }
    onSavedChanged: {
        if (saved)
            Router.pop();
    }

    AddSupplierCubit {
        id: form
    }
    ActionToasts {
        status: form.status
        errorMessage: form.errorMessage
        successText: qsTr(form.editing ? "supplier_updated" : "purchases_supplier_added")
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "addSupplierHeader"
        x: 8
        width: parent.width - 24
        title: qsTr(form.editing ? "supplier_edit" : "po_add_supplier")
        backName: "addSupplierBack"
        onBackClicked: Router.pop()
    }
    Flickable {
        id: scroll

        objectName: "addSupplierScroll"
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
            height: Math.max(left.height, right.y + right.height)

            Column {
                id: left

                width: content.columnWidth
                spacing: 16

                FormSectionCard {
                    width: parent.width
                    title: qsTr("general_info")
                    description: qsTr("supplier_info_desc")

                    FormTextField {
                        width: parent.width
                        field: form.fields.field("name")
                        namePrefix: "supplierForm"
                        label: qsTr("supplier_name_label")
                        required: true
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("company")
                        namePrefix: "supplierForm"
                        label: qsTr("company_name_label")
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("gstin")
                        namePrefix: "supplierForm"
                        label: "GSTIN"
                        inputMethodHints: Qt.ImhUppercaseOnly
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("phone")
                        namePrefix: "supplierForm"
                        label: qsTr("phone_number")
                        required: true
                        inputMethodHints: Qt.ImhDialableCharactersOnly
                    }
                }
                FormSectionCard {
                    width: parent.width
                    title: qsTr("contact_info")
                    description: qsTr("contact_info_desc")

                    FormTextField {
                        width: parent.width
                        field: form.fields.field("email")
                        namePrefix: "supplierForm"
                        label: qsTr("email")
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("address")
                        namePrefix: "supplierForm"
                        label: qsTr("address")
                        required: true
                    }
                    FormTextField {
                        width: parent.width
                        field: form.fields.field("pincode")
                        namePrefix: "supplierForm"
                        label: qsTr("pincode")
                        required: true
                        inputMethodHints: Qt.ImhDigitsOnly
                    }
                    SearchableDropdown {
                        objectName: "supplierForm_state"
                        width: parent.width
                        label: qsTr("state")
                        required: true
                        hint: qsTr("state")
                        iconName: "map"
                        model: form.places.states
                        value: form.places.stateId
                        error: form.fields.field("place").error
                        emptyNotice: I18n.trArgs("list_empty_refresh", {
                            "name": qsTr("state")
                        })
                        onChosen: value => form.places.selectState(value)
                    }
                    SearchableDropdown {
                        objectName: "supplierForm_city"
                        width: parent.width
                        label: qsTr("city")
                        required: true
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
                        objectName: "supplierFormPlacesError"
                        width: parent.width
                        message: form.places.errorMessage
                        onRetryClicked: form.places.retry()
                    }
                }
            }
            Column {
                id: right

                x: page.wide ? content.columnWidth + 20 : 0
                y: page.wide ? 0 : left.height + 16
                width: content.columnWidth
                spacing: 16

                FormSectionCard {
                    width: parent.width
                    title: qsTr("notes_label")
                    description: qsTr("notes_desc")

                    FormTextField {
                        width: parent.width
                        field: form.fields.field("notes")
                        namePrefix: "supplierForm"
                        hint: qsTr("notes_hint")
                        lines: 4
                    }
                }
                AppButton {
                    objectName: "supplierFormSave"
                    width: parent.width
                    enabled: form.status !== ActionStatus.Loading
                    text: form.status === ActionStatus.Loading ? qsTr("saving") : qsTr(form.editing ? "supplier_update" : "po_add_supplier")
                    onClicked: form.save()
                }
            }
        }
    }
}
