pragma ComponentBehavior: Bound
import QtQuick
import app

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

        onStateChanged: {
            if (transferForm.submitted)
                Router.pop();
        }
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
        title: "Add Transfer"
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
                title: "Locations"
                subtitle: "Source and destination shops"

                BusySpinner {
                    color: Theme.primary
                    visible: transferForm.isLoadingShops
                }
                SearchableDropdown {
                    objectName: "transferFromShop"
                    width: parent.width
                    visible: !transferForm.isLoadingShops
                    label: "From Shop (Source)"
                    hint: "From Shop (Source)"
                    iconName: "store"
                    model: transferForm.shopOptions
                    value: transferForm.fromShopId
                    onChosen: value => transferForm.updateFromShop(value)
                }
                SearchableDropdown {
                    objectName: "transferToShop"
                    width: parent.width
                    visible: !transferForm.isLoadingShops
                    label: "To Shop (Destination)"
                    hint: "To Shop (Destination)"
                    iconName: "storefront"
                    model: transferForm.shopOptions
                    value: transferForm.toShopId
                    onChosen: value => transferForm.updateToShop(value)
                }
            }
            TransferFormSection {
                width: parent.width
                title: "Transfer Items"
                subtitle: "Products to move"
                trailing: AppButton {
                    objectName: "transferAddItem"
                    variant: "outlined"
                    iconName: "add"
                    text: "Add Item"
                    onClicked: {
                        if (transferForm.checkForPicking())
                            productSheet.openFor(transferForm.fromShopId);
                    }
                }

                Text {
                    objectName: "transferNoItems"
                    visible: transferForm.lineCount === 0
                    text: "No items added yet"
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
                title: "Transfer Note"
                subtitle: "Optional instructions"

                FormTextField {
                    width: parent.width
                    field: transferForm.fields.field("note")
                    namePrefix: "transfer"
                    hint: "Add note here..."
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
            text: "Review Transfer"
            onClicked: {
                if (transferForm.checkForReview())
                    Router.pushNamed("reviewStockTransfer", {}, transferForm);
            }
        }
    }
}
