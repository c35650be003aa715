pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customers

// The shop's customer figures: customers, customers with a balance, and what is outstanding;
// "--" until they load. One row of three, compact on small windows.
Row {
    id: cards

    required property CustomersPageModel model
    property bool compact: true
    // The figures apart from the cards' fixed parts: a figure that arrives changes a text, and
    // the Repeater keeps its cards instead of making them anew.
    readonly property var values: [cards.model.totalCustomers, cards.model.withBalance, cards.model.outstanding]
    readonly property var items: [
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

    spacing: cards.compact ? 8 : 12

    Repeater {
        model: cards.items

        Rectangle {
            id: item

            required property var modelData
            required property int index

            objectName: "customerSummaryCard_" + index
            width: (cards.width - 2 * cards.spacing) / 3
            height: cards.compact ? 96 : 104
            radius: 16
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            Column {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28
                spacing: 4

                AppIcon {
                    name: item.modelData.icon
                    size: cards.compact ? 18 : 22
                    color: item.modelData.accent
                }
                Text {
                    objectName: "customerSummaryValue_" + item.index
                    width: parent.width
                    text: cards.values[item.index]
                    font: Theme.font(cards.compact ? 18 : 22, 800)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "customerSummaryLabel_" + item.index
                    width: parent.width
                    text: I18n.tr(item.modelData.key)
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
