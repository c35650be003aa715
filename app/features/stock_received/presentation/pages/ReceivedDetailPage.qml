import QtQuick
import app.core
import app.features.stock_transfer

// A transfer coming in to the active shop ("/stock-received-details?id="): while it is in
// transit it can be marked received, in full, or cancelled. A receive closes the screen.
Item {
    id: page

    property string transferId
    readonly property bool received: pageModel.detail.stepStatus === ActionStatus.Success && pageModel.detail.lastStep === "receive"

    objectName: "receivedDetailPage"
    Component.onCompleted: pageModel.detail.load(page.transferId)
    onReceivedChanged: {
        if (received)
            Router.pop();
    }

    StockReceivedDetailPageModel {
        id: pageModel
    }
    TransferDetailView {
        anchors.fill: parent
        detail: pageModel.detail
        title: qsTr("received_details")
        shopsIcon: "move_to_inbox"
        showGoBack: true
        stepTexts: {
            "receive": {
                "label": qsTr("received_mark"),
                "confirmTitle": qsTr("received_mark"),
                "confirmMessage": qsTr("received_mark_confirm"),
                "declineText": qsTr("transfer_no"),
                "confirmText": qsTr("received_mark_yes"),
                "colour": Theme.primary,
                "outlined": false
            },
            "cancel": {
                "label": qsTr("received_cancel"),
                "confirmTitle": qsTr("received_cancel"),
                "confirmMessage": qsTr("received_cancel_confirm"),
                "declineText": qsTr("transfer_no"),
                "confirmText": qsTr("transfer_yes_cancel"),
                "colour": Theme.alertRose,
                "outlined": true
            }
        }
    }
}
