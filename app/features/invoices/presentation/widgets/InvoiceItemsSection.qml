pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.invoices

// The invoice's lines, one tile each, or "No items" for an invoice without any.
Column {
    id: section

    required property InvoiceDetailPageModel model
    property bool compact: false

    spacing: 10

    Text {
        visible: section.model.itemCount === 0
        text: qsTr("invoice_no_items")
        font: Theme.font(14)
        color: Theme.textSecondary
    }
    Repeater {
        model: section.model.items

        InvoiceItemTile {
            width: section.width
            compact: section.compact
        }
    }
}
