import QtQuick
import app.features.stock_transfer

// The transfers coming in to the active shop (the Stock Received tab, and the route
// "/stock-received" with a back arrow): pending, in transit, received and cancelled ones.
// The holder is made before the list view, so it asks for its first page while the view is made.
Item {
    id: page

    property bool standAlone: false

    objectName: "stockReceivedPage"

    StockReceivedPageModel {
        id: holder
    }
    TransferListView {
        anchors.fill: parent
        pageModel: holder
        standAlone: page.standAlone
        title: qsTr("received_title")
        emptyText: qsTr("received_empty")
        errorText: qsTr("received_error")
        detailRoute: "stockReceivedDetails"
        chipOptions: [
            {
                "value": "",
                "name": "all",
                "label": qsTr("transfer_filter_all")
            },
            {
                "value": "pending",
                "label": qsTr("transfer_status_pending")
            },
            {
                "value": "completed",
                "label": qsTr("received_filter_received")
            },
            {
                "value": "cancelled",
                "label": qsTr("transfer_status_cancelled")
            }
        ]
    }
}
