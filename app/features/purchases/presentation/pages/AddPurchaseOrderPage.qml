pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import app.core
import app.features.purchases

// A new purchase order of the active shop: the supplier (fixed when opened from a supplier) and
// expected date, the lines added through the product sheet with their quantity steppers, the
// summary, and notes. Submit checks the supplier and the lines; a save that the service took
// closes the page, a failed one keeps everything written and a retry books the same order once.
Item {
    id: page

    property var supplier
    property bool isLocked: false
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: !Responsive.isCompactScreen(windowWidth)
    readonly property real contentWidth: Math.min(width - (wide ? 48 : 32), 1100)

    objectName: "addPurchaseOrderPage"
    Component.onCompleted: {
        if (page.supplier !== undefined)
            form.selectSupplierOf(page.supplier);
    }

    AddPurchaseOrderCubit {
        id: form

        readonly property bool booked: form.status === ActionStatus.Success

        onBookedChanged: {
            if (form.booked)
                Router.pop();
        }
    }
    ActionToasts {
        status: form.status
        errorMessage: form.errorMessage
        refusals: form.refusals
        successText: qsTr("po_created_success")
    }
    ProductSelectionSheet {
        id: productSheet

        orderForm: form
    }
    DatePickerSheet {
        id: datePicker

        namePrefix: "expectedDate"
        title: qsTr("po_select_date")
        onChosen: form.takeExpectedDate(datePicker.selection)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "addPurchaseOrderHeader"
        x: (page.width - page.contentWidth) / 2
        y: 8
        width: page.contentWidth
        title: qsTr("po_add_title")
        subtitle: qsTr("po_add_subtitle")
        backName: "addPurchaseOrderBack"
        onBackClicked: Router.pop()
    }
    Flickable {
        id: scroll

        objectName: "addPurchaseOrderScroll"
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: actionBar.top
        width: page.width
        contentHeight: grid.implicitHeight + 32
        clip: true

        Grid {
            id: grid

            x: (page.width - page.contentWidth) / 2
            width: page.contentWidth
            columns: page.wide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            Column {
                width: page.wide ? (grid.width - 16) * 5 / 12 : grid.width
                spacing: 16

                PurchaseSectionCard {
                    width: parent.width
                    iconName: "assignment"
                    title: qsTr("po_order_details")

                    SupplierPicker {
                        width: parent ? parent.width : 0
                        supplierId: form.supplierId
                        supplierName: form.supplierName
                        locked: page.isLocked
                        error: form.supplierError
                        onChosen: (id, name) => form.selectSupplier(id, name)
                    }
                    Row {
                        Text {
                            objectName: "expectedDateLabel"
                            text: qsTr("po_order_date")
                            font: Theme.font(13, 600)
                            color: Theme.textSecondary
                        }
                        Text {
                            text: " *"
                            font: Theme.font(13, 700)
                            color: Theme.alertRose
                        }
                    }
                    Rectangle {
                        objectName: "expectedDateField"
                        width: parent ? parent.width : 0
                        height: 52
                        radius: 12
                        color: Theme.card
                        border.width: 1
                        border.color: Theme.border

                        AppIcon {
                            id: calendarIcon

                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            name: "calendar_today"
                            size: 20
                            color: Theme.primary
                        }
                        Text {
                            objectName: "expectedDateText"
                            anchors.left: calendarIcon.right
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: form.expectedDateText
                            font: Theme.font(15, 600)
                            color: Theme.textPrimary
                        }
                        TapHandler {
                            onTapped: {
                                form.offerExpectedDate(datePicker.selection);
                                datePicker.open();
                            }
                        }
                    }
                }
                PurchaseSectionCard {
                    width: parent.width
                    visible: page.wide
                    iconName: "notes"
                    title: qsTr("po_notes")

                    AppTextField {
                        objectName: "purchaseNotesWide"
                        width: parent ? parent.width : 0
                        label: qsTr("po_notes_placeholder")
                        text: form.notes
                        onTextEdited: form.notes = text
                    }
                }
            }
            Column {
                width: page.wide ? (grid.width - 16) * 7 / 12 : grid.width
                spacing: 16

                PurchaseSectionCard {
                    width: parent.width
                    iconName: "list_alt"
                    title: qsTr("po_line_items")

                    AppButton {
                        objectName: "purchaseAddItem"
                        width: parent ? parent.width : 0
                        iconName: "add"
                        text: qsTr("po_add_item")
                        onClicked: {
                            productSheet.inOrder = form.productIds();
                            productSheet.open();
                        }
                    }
                    Text {
                        objectName: "purchaseItemsError"
                        visible: form.itemsError !== ""
                        text: form.itemsError
                        font: Theme.font(12, 500)
                        color: Theme.alertRose
                    }
                    Column {
                        width: parent ? parent.width : 0
                        visible: form.lineCount === 0
                        spacing: 6
                        topPadding: 12
                        bottomPadding: 12

                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "inventory_2"
                            size: 36
                            color: Theme.textTertiary
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("po_no_items")
                            font: Theme.font(14, 700)
                            color: Theme.textPrimary
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("po_no_items_hint")
                            font: Theme.font(12, 500)
                            color: Theme.textSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                    Repeater {
                        model: form.lines

                        PurchaseLineTile {
                            width: parent ? parent.width : 0
                            editable: true
                            onStepped: (productId, step) => form.stepQuantity(productId, step)
                            onRemoved: productId => form.removeItem(productId)
                        }
                    }
                }
                PurchaseSummaryPanel {
                    width: parent.width
                    compact: !page.wide
                    subtotalText: form.subtotalText
                    taxText: form.taxText
                    grandTotalText: form.grandTotalText
                }
                PurchaseSectionCard {
                    width: parent.width
                    visible: !page.wide
                    iconName: "notes"
                    title: qsTr("po_notes")

                    AppTextField {
                        objectName: "purchaseNotes"
                        width: parent ? parent.width : 0
                        label: qsTr("po_notes_placeholder")
                        text: form.notes
                        onTextEdited: form.notes = text
                    }
                }
            }
        }
    }
    Rectangle {
        id: actionBar

        anchors.bottom: parent.bottom
        width: page.width
        height: 76
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        AppButton {
            objectName: "purchaseSubmit"
            x: (page.width - page.contentWidth) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: page.contentWidth
            height: 52
            enabled: form.status !== ActionStatus.Loading
            text: form.status === ActionStatus.Loading ? "" : qsTr("po_submit_order")
            onClicked: form.save()

            BusyIndicator {
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: form.status === ActionStatus.Loading
                running: visible
            }
        }
    }
}
