import QtQuick
import app

// The transfers coming in to the active shop (the Stock Received tab, and the route
// "/stock-received" with a back arrow): pending, in transit, received and cancelled ones.
TransferListView {
    objectName: "stockReceivedPage"
    pageModel: StockReceivedPageModel {}
    title: "Stock Received"
    emptyText: "No received stock found"
    errorText: "Error loading received stock"
    detailRoute: "stockReceivedDetails"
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
            "value": "completed",
            "label": "Received"
        },
        {
            "value": "cancelled",
            "label": "Cancelled"
        }
    ]
}
