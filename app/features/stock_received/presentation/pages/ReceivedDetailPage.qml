import QtQuick
import app

// A transfer coming in to the active shop ("/stock-received-details?id="): while it is in
// transit it can be marked received, in full, or cancelled. A receive closes the screen.
Item {
    id: page

    property string transferId

    objectName: "receivedDetailPage"
    Component.onCompleted: pageModel.detail.load(page.transferId)

    StockReceivedDetailPageModel {
        id: pageModel
    }
    Connections {
        target: pageModel.detail

        function onStepTaken(stepName: string) {
            if (stepName === "receive")
                Router.pop();
        }
    }
    TransferDetailView {
        anchors.fill: parent
        detail: pageModel.detail
        title: "Received Details"
        shopsIcon: "move_to_inbox"
        showGoBack: true
        stepTexts: {
            "receive": {
                "label": "Mark Received",
                "confirmTitle": "Mark Received",
                "confirmMessage": "Are you sure you want to mark this stock transfer as received? All items will be received in full.",
                "declineText": "No",
                "confirmText": "Yes, Receive",
                "colour": Theme.primary,
                "outlined": false
            },
            "cancel": {
                "label": "Cancel Receive",
                "confirmTitle": "Cancel Receive",
                "confirmMessage": "Are you sure you want to cancel this stock receive?",
                "declineText": "No",
                "confirmText": "Yes, Cancel",
                "colour": Theme.alertRose,
                "outlined": true
            }
        }
    }
}
