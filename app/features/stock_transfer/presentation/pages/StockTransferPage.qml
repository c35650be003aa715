import QtQuick
import app.features.stock_transfer

// The stock transfers of the active shop, sent or received (the Stock Transfer tab, and the
// route "/stock-transfers" with a back arrow), with the status filter and "Add Transfer".
// The holder is made before the list view, so it asks for its first page while the view is made.
Item {
    id: page

    property bool standAlone: false

    objectName: "stockTransferPage"

    StockTransferPageModel {
        id: holder
    }
    TransferListView {
        anchors.fill: parent
        pageModel: holder
        standAlone: page.standAlone
        title: qsTr("transfers_title")
        emptyText: qsTr("transfers_empty")
        errorText: qsTr("transfers_error")
        detailRoute: "stockTransferDetails"
        showAdd: true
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
                "value": "approved",
                "label": qsTr("transfer_status_approved")
            },
            {
                "value": "dispatched",
                "label": qsTr("transfer_status_dispatched")
            },
            {
                "value": "completed",
                "label": qsTr("transfer_status_completed")
            },
            {
                "value": "cancelled",
                "label": qsTr("transfer_status_cancelled")
            }
        ]
    }
}
