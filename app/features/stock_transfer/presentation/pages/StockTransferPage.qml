import QtQuick
import app

// The stock transfers of the active shop, sent or received (the Stock Transfer tab, and the
// route "/stock-transfers" with a back arrow), with the status filter and "Add Transfer".
TransferListView {
    objectName: "stockTransferPage"
    pageModel: StockTransferPageModel {}
    title: "Stock Transfers"
    emptyText: "No transfers found"
    errorText: "Error loading transfers"
    detailRoute: "stockTransferDetails"
    showAdd: true
    chipOptions: [
        {
            "value": "",
            "label": "All"
        },
        {
            "value": "pending",
            "label": "Pending"
        },
        {
            "value": "approved",
            "label": "Approved"
        },
        {
            "value": "dispatched",
            "label": "Dispatched"
        },
        {
            "value": "completed",
            "label": "Completed"
        },
        {
            "value": "cancelled",
            "label": "Cancelled"
        }
    ]
}
