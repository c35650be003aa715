pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.stock_transfer

// A new stock transfer ("/add-stock-transfer"): the source and destination shops, the products
// to move from the source with their quantities, and a note; "Review Transfer" opens the review
// with this form, which closes both once the transfer is submitted.
Item {
    id: page

    objectName: "addStockTransferPage"
    Component.onCompleted: transferForm.start()
    Component.onDestruction: transferForm.close()

    AddStockTransferCubit {
        id: transferForm

        readonly property bool submitted: transferForm.status === ActionStatus.Success

        onSubmittedChanged: {
            if (transferForm.submitted)
                Router.pop();
        }
    }
    ActionToasts {
        status: transferForm.status
        errorMessage: transferForm.errorMessage
        successText: qsTr("transfer_submitted")
    }
    ActionToasts {
        status: transferForm.checkStatus
        errorMessage: transferForm.checkErrorMessage
        refusals: transferForm.refusals
    }
    ActionToasts {
        status: transferForm.shopsStatus
        errorMessage: transferForm.shopsErrorMessage
    }
    TransferProductSheet {
        id: productSheet

        form: transferForm
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "addTransferHeader"
        x: 16
        y: 8
        width: parent.width - 32
        title: qsTr("transfer_add")
        backName: "addTransferBack"
        onBackClicked: Router.pop()
    }
    Flickable {
        id: scroll

        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: bottomBar.top
        width: parent.width
        contentHeight: sections.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections

            x: (scroll.width - width) / 2
            width: Math.min(scroll.width - 32, 720)
            spacing: 16

            TransferFormSection {
                width: parent.width
                title: qsTr("transfer_locations")
                subtitle: qsTr("transfer_locations_sub")

                BusySpinner {
                    color: Theme.primary
                    visible: transferForm.shopsStatus === ActionStatus.Loading
                }
                SearchableDropdown {
                    objectName: "transferFromShop"
                    width: parent.width
                    visible: transferForm.shopsStatus !== ActionStatus.Loading
                    label: qsTr("transfer_from_shop")
                    hint: qsTr("transfer_from_shop")
                    iconName: "store"
                    model: transferForm.shopOptions
                    value: transferForm.fromShopId
                    onChosen: value => transferForm.updateFromShop(value)
                }
                SearchableDropdown {
                    objectName: "transferToShop"
                    width: parent.width
                    visible: transferForm.shopsStatus !== ActionStatus.Loading
                    label: qsTr("transfer_to_shop")
                    hint: qsTr("transfer_to_shop")
                    iconName: "storefront"
                    model: transferForm.shopOptions
                    value: transferForm.toShopId
                    onChosen: value => transferForm.updateToShop(value)
                }
            }
            TransferFormSection {
                width: parent.width
                title: qsTr("transfer_items_title")
                subtitle: qsTr("transfer_items_sub")
                trailing: AppButton {
                    objectName: "transferAddItem"
                    variant: "outlined"
                    iconName: "add"
                    text: qsTr("transfer_add_item")
                    onClicked: {
                        if (transferForm.checkForPicking())
                            productSheet.openFor(transferForm.fromShopId);
                    }
                }

                Text {
                    objectName: "transferNoItems"
                    visible: transferForm.lineCount === 0
                    text: qsTr("transfer_no_items")
                    font: Theme.font(13)
                    color: Theme.textSecondary
                }
                Repeater {
                    model: transferForm.lines

                    TransferLineTile {
                        width: parent.width
                        form: transferForm
                    }
                }
            }
            TransferFormSection {
                width: parent.width
                title: qsTr("transfer_note_title")
                subtitle: qsTr("transfer_note_sub")

                FormTextField {
                    width: parent.width
                    field: transferForm.fields.field("note")
                    namePrefix: "transfer"
                    hint: qsTr("transfer_note_hint")
                    lines: 3
                }
            }
        }
    }
    Rectangle {
        id: bottomBar

        anchors.bottom: parent.bottom
        width: parent.width
        height: 72
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        AppButton {
            objectName: "transferReview"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 720)
            text: qsTr("transfer_review")
            onClicked: {
                if (transferForm.checkForReview())
                    Router.pushNamed("reviewStockTransfer", {}, transferForm);
            }
        }
    }
}
