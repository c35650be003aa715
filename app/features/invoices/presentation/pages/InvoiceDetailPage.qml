import QtQuick
import QtQuick.Controls
import app.core
import app.features.invoices

// One invoice of the active shop ("/invoice-detail?id="): the customer, the lines, the payment
// and the notes, with printing as a receipt, share and the order's return. Wide windows put the
// payment and the actions in a column of their own. While the invoice loads the header says so;
// an invoice that cannot be loaded shows why.
Item {
    id: page

    property string id
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool loading: pageModel.loadStatus === ActionStatus.Loading
    readonly property bool returning: pageModel.returnStatus === ActionStatus.Loading

    function openPrinterPicker() {
        const picker = pickerComponent.createObject(page) as BluetoothDevicePickerDialog;
        picker.finished.connect(connected => {
            pageModel.printerPickerFinished(connected);
            picker.destroy();
        });
        picker.open();
    }

    objectName: "invoiceDetailPage"

    InvoiceDetailPageModel {
        id: pageModel

        invoiceId: page.id
        onPrinterPickerRequested: page.openPrinterPicker()
        onReturnConfirmed: summary => {
            doneDialog.summary = summary;
            doneDialog.open();
        }
    }
    ActionToasts {
        status: pageModel.loadStatus
        errorMessage: pageModel.loadErrorMessage
    }
    ActionToasts {
        status: pageModel.printStatus
        errorMessage: pageModel.printErrorMessage
        successText: qsTr("receipt_print_success")
    }
    ActionToasts {
        status: pageModel.returnStatus
        errorMessage: pageModel.returnErrorMessage
    }
    Component {
        id: pickerComponent

        BluetoothDevicePickerDialog {
            cubit: BluetoothDevicePickerCubit {}
        }
    }
    InvoiceReturnDialog {
        id: returnDialog

        prompt: pageModel.returnPrompt
        onReturnConfirmed: reason => pageModel.returnInvoice(reason)
    }
    InvoiceReturnedDialog {
        id: doneDialog
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "invoiceDetailHeader"
        x: 8
        width: parent.width - 24
        title: pageModel.hasInvoice ? pageModel.number : qsTr("invoices")
        subtitle: pageModel.hasInvoice ? pageModel.dateTime : page.loading ? qsTr("loading") : ""
        backName: "invoiceDetailBack"
        onBackClicked: Router.pop()

        InvoiceStatusBadge {
            objectName: "invoiceDetailStatus"
            anchors.verticalCenter: parent.verticalCenter
            visible: pageModel.hasInvoice
            status: pageModel.status
            label: pageModel.statusLabel
            large: true
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: page.loading && !pageModel.hasInvoice
        running: visible
    }
    Column {
        objectName: "invoiceDetailMissing"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !page.loading && !pageModel.hasInvoice
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "receipt_long"
            size: 48
            color: Theme.textTertiary
        }
        Text {
            objectName: "invoiceDetailMissingText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: pageModel.missingText
            font: Theme.font(15, 500)
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
        AppButton {
            objectName: "invoiceDetailRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("retry")
            onClicked: pageModel.reload()
        }
    }
    Flickable {
        id: scroll

        objectName: "invoiceDetailScroll"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: pageModel.hasInvoice
        contentHeight: content.height + 48
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroll.verticalOvershoot < -70)
                pageModel.reload();
        }

        Item {
            id: content

            x: (scroll.width - width) / 2
            y: 8
            width: Math.min(scroll.width - 32, page.compact ? 720 : 1100)
            height: page.compact ? right.y + right.height : Math.max(left.height, right.height)

            Column {
                id: left

                width: page.compact ? content.width : (content.width - 16) * 3 / 5
                spacing: 16

                InvoiceSectionCard {
                    width: parent.width
                    iconName: "person"
                    title: qsTr("pos_section_customer")

                    InvoiceCustomerSection {
                        width: parent.width
                        model: pageModel
                    }
                }
                InvoiceSectionCard {
                    width: parent.width
                    iconName: "inventory_2"
                    title: I18n.trArgs("pos_section_items", {
                        "count": pageModel.itemCount
                    })

                    InvoiceItemsSection {
                        width: parent.width
                        model: pageModel
                        compact: page.compact
                    }
                }
                InvoiceSectionCard {
                    width: parent.width
                    visible: pageModel.notes !== ""
                    iconName: "notes"
                    title: qsTr("invoice_notes").toUpperCase()

                    Text {
                        objectName: "invoiceDetailNotes"
                        width: parent.width
                        text: pageModel.notes
                        font: Theme.font(14)
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                    }
                }
            }
            Column {
                id: right

                x: page.compact ? 0 : left.width + 16
                y: page.compact ? left.height + 16 : 0
                width: page.compact ? content.width : content.width - left.width - 16
                spacing: 16

                InvoiceSectionCard {
                    width: parent.width
                    iconName: "payments"
                    title: qsTr("pos_section_payment")

                    InvoicePaymentSection {
                        width: parent.width
                        model: pageModel
                    }
                }
                InvoiceActions {
                    width: parent.width
                    model: pageModel
                    onReturnClicked: returnDialog.open()
                }
            }
        }
    }
    Rectangle {
        objectName: "invoiceDetailReturning"
        anchors.fill: parent
        visible: page.returning
        color: Theme.withAlpha(Theme.scrim, 0.35)

        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
        TapHandler {}
    }
}
