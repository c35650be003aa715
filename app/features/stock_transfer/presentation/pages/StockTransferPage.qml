import QtQuick
import app.features.stock_transfer

// The stock transfers of the active shop, sent or received (the Stock Transfer tab, and the
// route "/stock-transfers" with a back arrow), with the status filter and "Add Transfer".
TransferListView {
    objectName: "stockTransferPage"
    pageModel: StockTransferPageModel {}
    title: qsTr("transfers_title")
    emptyText: qsTr("transfers_empty")
    errorText: qsTr("transfers_error")
    detailRoute: "stockTransferDetails"
    showAdd: true
    chipOptions: [
        {
            "value": "",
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
