import QtQuick
import app.core
import app.features.invoices

// The shop's invoice figures: invoices, paid invoices and revenue; "--" until they load.
SummaryCardRow {
    id: cards

    required property InvoicesPageModel model

    namePrefix: "invoiceSummary"
    values: [cards.model.totalInvoices, cards.model.paidCount, cards.model.revenue]
    items: [
        {
            "key": "invoice_stat_total",
            "icon": "receipt_long",
            "accent": Theme.primary
        },
        {
            "key": "filter_paid",
            "icon": "check_circle",
            "accent": Theme.seriesEmerald
        },
        {
            "key": "invoice_stat_revenue",
            "icon": "account_balance_wallet",
            "accent": Theme.seriesTeal
        }
    ]
}
