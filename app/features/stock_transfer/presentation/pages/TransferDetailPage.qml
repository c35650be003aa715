import QtQuick
import app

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
        title: "Transfer Details"
        stepTexts: {
            "approve": {
                "label": "Approve Transfer",
                "confirmTitle": "Approve Transfer",
                "confirmMessage": "Are you sure you want to approve this stock transfer?",
                "declineText": "Cancel",
                "confirmText": "Approve",
                "colour": Theme.primary,
                "outlined": false
            },
            "dispatch": {
                "label": "Dispatch Transfer",
                "confirmTitle": "Dispatch Transfer",
                "confirmMessage": "Are you sure you want to dispatch this stock transfer?",
                "declineText": "Cancel",
                "confirmText": "Dispatch",
                "colour": "#00B4D8",
                "outlined": false
            },
            "receive": {
                "label": "Receive Transfer",
                "confirmTitle": "Receive Transfer",
                "confirmMessage": "Are you sure you want to receive transfer?",
                "declineText": "Cancel",
                "confirmText": "Receive",
                "colour": "#4CAF50",
                "outlined": false
            },
            "cancel": {
                "label": "Cancel Transfer",
                "confirmTitle": "Cancel Transfer",
                "confirmMessage": "Are you sure you want to cancel this stock transfer?",
                "declineText": "No",
                "confirmText": "Yes, Cancel",
                "colour": "#F44336",
                "outlined": true
            }
        }
    }
}
