import QtQuick
import app.core
import app.features.stock_transfer

// One transfer from the sending side's list ("/stock-transfer-details?id="): the source shop
// approves or cancels a pending transfer and dispatches or cancels an approved one; the
// destination receives a dispatched one.
Item {
    id: page

    property string transferId

    objectName: "transferDetailPage"
    Component.onCompleted: pageModel.detail.load(page.transferId)

    StockTransferDetailPageModel {
        id: pageModel
    }
    TransferDetailView {
        anchors.fill: parent
        detail: pageModel.detail
        title: qsTr("transfer_details")
        stepTexts: {
            "approve": {
                "label": qsTr("transfer_approve"),
                "confirmTitle": qsTr("transfer_approve"),
                "confirmMessage": qsTr("transfer_approve_confirm"),
                "declineText": qsTr("transfer_cancel_no"),
                "confirmText": qsTr("transfer_approve_yes"),
                "colour": Theme.primary,
                "outlined": false
            },
            "dispatch": {
                "label": qsTr("transfer_dispatch"),
                "confirmTitle": qsTr("transfer_dispatch"),
                "confirmMessage": qsTr("transfer_dispatch_confirm"),
                "declineText": qsTr("transfer_cancel_no"),
                "confirmText": qsTr("transfer_dispatch_yes"),
                "colour": Theme.seriesCyan,
                "outlined": false
            },
            "receive": {
                "label": qsTr("transfer_receive"),
                "confirmTitle": qsTr("transfer_receive"),
                "confirmMessage": qsTr("transfer_receive_confirm"),
                "declineText": qsTr("transfer_cancel_no"),
                "confirmText": qsTr("transfer_receive_yes"),
                "colour": Theme.success,
                "outlined": false
            },
            "cancel": {
                "label": qsTr("transfer_cancel"),
                "confirmTitle": qsTr("transfer_cancel"),
                "confirmMessage": qsTr("transfer_cancel_confirm"),
                "declineText": qsTr("transfer_no"),
                "confirmText": qsTr("transfer_yes_cancel"),
                "colour": Theme.danger,
                "outlined": true
            }
        }
    }
}
