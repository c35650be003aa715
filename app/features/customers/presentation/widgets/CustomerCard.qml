import QtQuick
import app.core

// One customer of the customers screen: the status strip, the avatar with the initials, the
// name with the status badge, the phone and the orders line, and the balance with its due or
// advance note. A release on it opens the customer.
StatusStripCard {
    id: card

    required property string customerId
    required property string name
    required property string phone
    required property string status
    required property string balanceNote
    required property string metaText
    required amountText

    signal opened(string customerId)

    objectName: "customerCard_" + customerId
    accent: Theme[CustomerStatusColors.accent(status)]
    title: name
    firstLine: phone
    secondLine: metaText
    noteText: balanceNote
    noteColor: Theme[CustomerStatusColors.text(status)]
    titleName: "customerCardName"
    amountName: "customerCardAmount"
    onActivated: card.opened(card.customerId)

    CustomerStatusBadge {
        status: card.status
    }
}
