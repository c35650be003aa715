import QtQuick

// The card of one notification, chosen by its style: the milk collection card, or the order
// card in the delivered or preparing style.
Loader {
    id: slot

    property var notification: ({})

    objectName: "notificationItem_" + (notification.id || "")
    sourceComponent: notification.style === "milkCollected" ? milkCard : orderCard

    // qmllint disable unqualified
    Component {
        id: orderCard

        OrderStatusNotificationCard {
            width: slot.width
            notification: slot.notification
            isDelivered: slot.notification.style === "delivered"
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: milkCard

        MilkCollectedNotificationCard {
            width: slot.width
            notification: slot.notification
        }
    }
    // qmllint enable unqualified
}
