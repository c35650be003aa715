pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import app.core
import app.features.purchases

// The order form's supplier field: shows the chosen supplier; a tap drops the shop's suppliers
// under it with a search the service answers, a page at a time, so every supplier can be found.
// A typed name that names no supplier offers to add it (the supplier form opens with the name).
// Locked, it shows a lock and does not open.
Item {
    id: field

    property string supplierName
    property string supplierId
    property bool locked: false
    property string error

    signal chosen(string id, string name)

    implicitHeight: column.implicitHeight

    SupplierPickerModel {
        id: picker
    }
    Column {
        id: column

        width: parent.width
        spacing: 6

        Text {
            text: qsTr("po_supplier_label") + " *"
            font: Theme.font(13, 600)
            color: Theme.textSecondary
        }
        Rectangle {
            id: box

            objectName: "supplierPickerField"
            width: parent.width
            height: 52
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: field.error !== "" ? Theme.alertRose : dropdown.visible ? Theme.primary : Theme.border

            AppIcon {
                id: shopIcon

                x: 14
                anchors.verticalCenter: parent.verticalCenter
                name: "storefront"
                size: 20
                color: Theme.primary
            }
            Text {
                anchors.left: shopIcon.right
                anchors.leftMargin: 10
                anchors.right: arrow.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: field.supplierName !== "" ? field.supplierName : qsTr("po_select_supplier")
                font: Theme.font(15, field.supplierName !== "" ? 600 : 400)
                color: field.supplierName !== "" ? Theme.textPrimary : Theme.textTertiary
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
            AppIcon {
                id: arrow

                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                name: field.locked ? "lock" : dropdown.visible ? "keyboard_arrow_up" : "keyboard_arrow_down"
                size: 20
                color: Theme.textSecondary
            }
            TapHandler {
                enabled: !field.locked
                onTapped: {
                    if (dropdown.visible) {
                        dropdown.close();
                    } else {
                        picker.open();
                        dropdown.open();
                    }
                }
            }
        }
        Text {
            objectName: "supplierPickerError"
            width: parent.width
            visible: field.error !== ""
            text: field.error
            font: Theme.font(12, 500)
            color: Theme.alertRose
        }
    }
    Popup {
        id: dropdown

        objectName: "supplierPickerDropdown"
        y: box.y + box.height + 4
        width: field.width
        height: Math.min(360, panel.implicitHeight + 16)
        padding: 8
        onOpened: search.forceActiveFocus()
        onClosed: picker.search.clearSearch()

        background: Rectangle {
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.border
        }

        Column {
            id: panel

            width: parent.width
            spacing: 6

            SearchTextField {
                id: search

                width: parent.width
                search: picker.search
                namePrefix: "supplierPickerSearch"
                hint: qsTr("po_search_supplier")
            }
            ListView {
                id: list

                objectName: "supplierPickerList"
                width: parent.width
                height: Math.min(contentHeight, 220)
                clip: true
                model: picker.suppliers.suppliers
                visible: picker.suppliers.body === ListBody.Rows

                delegate: Rectangle {
                    id: option

                    required property string supplierId
                    required property string name

                    objectName: "supplierOption_" + name
                    width: list.width
                    height: Math.max(44, optionName.implicitHeight + 16)
                    radius: 8
                    color: option.supplierId === field.supplierId ? Theme.withAlpha(Theme.primary, 0.1) : "transparent"

                    AppIcon {
                        id: businessIcon

                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        name: "business"
                        size: 18
                        color: Theme.textSecondary
                    }
                    Text {
                        id: optionName

                        anchors.left: businessIcon.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 30
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.name
                        font: Theme.font(14, option.supplierId === field.supplierId ? 700 : 500)
                        color: option.supplierId === field.supplierId ? Theme.primary : Theme.textPrimary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    AppIcon {
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        visible: option.supplierId === field.supplierId
                        name: "check"
                        size: 18
                        color: Theme.primary
                    }
                    TapHandler {
                        onTapped: {
                            field.chosen(option.supplierId, option.name);
                            dropdown.close();
                        }
                    }
                }
            }
            ListPage {
                width: parent.width
                visible: picker.suppliers.body !== ListBody.Rows
                body: picker.suppliers.body
                namePrefix: "supplierPicker"
                messageTopPadding: 8
                errorText: picker.suppliers.errorMessage
                errorMessage: picker.suppliers.errorMessage
                failuresOverRows: picker.suppliers.failuresOverRows
                retryText: qsTr("po_retry")
                emptyIcon: "search_off"
                emptyTitle: qsTr("po_no_suppliers")
                onRetry: picker.suppliers.reload()

                skeleton: BusyIndicator {
                    x: (parent ? parent.width - width : 0) / 2
                    running: true
                }
            }
            AppButton {
                objectName: "supplierPickerAdd"
                width: parent.width
                visible: picker.suppliers.offersAdd && !picker.search.isSearching
                variant: "outlined"
                iconName: "add"
                text: qsTr("po_add_supplier") + " \"" + picker.search.query.trim() + "\""
                onClicked: {
                    const extra = picker.newSupplierExtra();
                    dropdown.close();
                    Router.pushNamed("addSupplier", {}, extra);
                }
            }
        }
    }
}
