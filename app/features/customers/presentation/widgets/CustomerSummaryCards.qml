import QtQuick
import app.core
import app.features.customers

// The shop's customer figures: customers, customers with a balance, and what is outstanding;
// "--" until they load. A label may take two lines.
SummaryCardRow {
    id: cards

    required property CustomersPageModel model

    namePrefix: "customerSummary"
    cardHeight: cards.compact ? 96 : 104
    labelLines: 2
    values: [cards.model.totalCustomers, cards.model.withBalance, cards.model.outstanding]
    items: [
        {
            "key": "customers_total_label",
            "icon": "people",
            "accent": Theme.primary
        },
        {
            "key": "filter_with_balance",
            "icon": "account_balance_wallet",
            "accent": Theme.warning
        },
        {
            "key": "customers_outstanding_label",
            "icon": "receipt_long",
            "accent": Theme.danger
        }
    ]
}
