import QtQuick
import app.core

// One invoice of the invoices screen: the status strip, the customer's avatar, the invoice
// number with its status, the customer, the date, method and item count, and the total with
// what is still due. A release on it opens the invoice.
StatusStripCard {
    id: card

    required property string invoiceId
    required property string invoiceNumber
    required property string customerName
    required property string status
    required property string statusLabel
    required property string metaText
    required property string totalText
    required property string dueText

    signal opened(string invoiceId)

    objectName: "invoiceCard_" + invoiceId
    accent: Theme[InvoiceStatusColors.accent(status)]
    chevronHoverColor: Theme.primary
    title: invoiceNumber
    firstLine: customerName
    secondLine: metaText
    amountText: totalText
    noteText: dueText
    noteColor: Theme[InvoiceStatusColors.text("unpaid")]
    titleName: "invoiceCardNumber"
    firstLineName: "invoiceCardCustomer"
    secondLineName: "invoiceCardMeta"
    amountName: "invoiceCardTotal"
    noteName: "invoiceCardDue"
    onActivated: card.opened(card.invoiceId)

    InvoiceStatusBadge {
        status: card.status
        label: card.statusLabel
    }
}
