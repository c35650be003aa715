import QtQuick
import app.core

// One credit account: the initials in the account's colour, the name over the phone, and the
// balance's size over "due", "advance" or "cleared"; a due in the credit red, anything else in
// blue. A tap opens the customer's ledger.
Rectangle {
    id: card

    required property string accountId
    required property string name
    required property string phone
    required property string initials
    required property color accentColor
    required property string balanceText
    required property string balanceRole
    readonly property color roleColor: balanceRole === "due" ? Theme.error : Theme.info

    signal opened(string accountId, string name, string phone)

    objectName: "creditAccountCard_" + accountId
    implicitHeight: 76
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.withAlpha(accentColor, hover.hovered ? 0.7 : 0.35)
    scale: tap.pressed ? 0.98 : 1

    Behavior on scale {
        NumberAnimation {
            duration: 90
        }
    }

    CreditAvatar {
        id: avatar

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        initials: card.initials
        tint: card.accentColor
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.right: amount.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: card.name
            font: Theme.font(15, 700)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: card.phone
            font: Theme.font(13)
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }
    Column {
        id: amount

        anchors.right: chevron.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "creditAccountBalance"
            anchors.right: parent.right
            text: card.balanceText
            font: Theme.font(16, 800)
            color: card.roleColor
        }
        Text {
            anchors.right: parent.right
            text: card.balanceRole === "due" ? qsTr("due") : card.balanceRole === "advance" ? qsTr("advance_balance") : qsTr("cleared")
            font: Theme.font(11, 600)
            color: card.roleColor
        }
    }
    AppIcon {
        id: chevron

        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: 20
        color: Theme.textTertiary
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        id: tap

        onTapped: card.opened(card.accountId, card.name, card.phone)
    }
}
