pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.invoices

// The shop's invoice figures: invoices, paid invoices and revenue; "--" until they load. One
// row of three, compact on small windows.
Row {
    id: cards

    required property InvoicesPageModel model
    property bool compact: true
    // The figures apart from the cards' fixed parts: a figure that arrives changes a text, and
    // the Repeater keeps its cards instead of making them anew.
    readonly property var values: [cards.model.totalInvoices, cards.model.paidCount, cards.model.revenue]
    readonly property var items: [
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

    spacing: cards.compact ? 8 : 12

    Repeater {
        model: cards.items

        Rectangle {
            id: item

            required property var modelData
            required property int index

            objectName: "invoiceSummaryCard_" + index
            width: (cards.width - 2 * cards.spacing) / 3
            height: cards.compact ? 86 : 96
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
                    objectName: "invoiceSummaryValue_" + item.index
                    width: parent.width
                    text: cards.values[item.index]
                    font: Theme.font(cards.compact ? 18 : 22, 800)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: I18n.tr(item.modelData.key)
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                }
            }
        }
    }
}
