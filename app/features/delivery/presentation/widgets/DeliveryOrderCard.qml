import QtQuick
import QtQuick.Layouts
import app.core

// One delivery or take-away order: a stripe in its status colour, the number and status, the
// customer with the total and item count, the address, what is still due and the time, and,
// while the order is open, its actions. `mode` says whose card it is: "delivery" (the shop's
// delivery list: print the receipt, view and mark delivered), "takeaway" (view only, no status)
// or "staff" (the delivery staff: view, and pick up or deliver). `actionsEnabled` false greys
// the pick and deliver buttons while one runs, `printEnabled` false the print button.
CardFrame {
    id: card

    required property string orderId
    required property string orderNumber
    required property string status
    required property string customerName
    required property string customerPhone
    required property string customerAddress
    required property string initials
    required property color avatarColor
    required property string totalText
    required property int itemCount
    required property string dueText
    required property string time
    required property bool picked
    required property bool open
    property string mode: "delivery"
    property bool actionsEnabled: true
    property bool printEnabled: true
    readonly property bool waitsForPickup: status === "pending" && !picked

    signal printClicked(string orderId)
    signal viewClicked(string orderId)
    signal deliverClicked(string orderId, string orderNumber, string customerName)
    signal pickClicked(string orderId, string orderNumber)

    objectName: "deliveryOrderCard_" + orderId
    implicitHeight: content.implicitHeight + 28

    Rectangle {
        width: 4
        height: parent.height
        color: Theme[DeliveryStatusColors.of(card.status)]
    }
    ColumnLayout {
        id: content

        x: 18
        y: 14
        width: card.width - 32
        spacing: 10

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: card.orderNumber
                font: Theme.font(14, 800)
                color: Theme.primary
                elide: Text.ElideRight
            }
            DeliveryStatusBadge {
                objectName: "deliveryCardStatus_" + card.orderId
                visible: card.mode !== "takeaway"
                status: card.status
                labelKey: card.mode !== "staff" || card.status === "delivered" ? "delivery_status_" + card.status : card.picked ? "delivery_out_for_delivery" : "delivery_status_pending"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 20
                color: card.avatarColor

                Text {
                    anchors.centerIn: parent
                    text: card.initials
                    font: Theme.font(14, 700)
                    color: Theme.onPrimary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: card.customerName
                    font: Theme.font(15, 700)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    visible: card.customerPhone !== ""
                    text: card.customerPhone
                    font: Theme.font(13)
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                spacing: 2

                Text {
                    Layout.alignment: Qt.AlignRight
                    text: card.totalText
                    font: Theme.font(16, 800)
                    color: Theme.textPrimary
                }
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: I18n.countText(card.itemCount, "pos_one_item", "pos_n_items")
                    font: Theme.font(12)
                    color: Theme.textSecondary
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: card.customerAddress !== ""
            spacing: 6

            AppIcon {
                name: "location_on"
                size: 16
                color: Theme.textTertiary
            }
            Text {
                Layout.fillWidth: true
                text: card.customerAddress
                font: Theme.font(13)
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        RowLayout {
            Layout.fillWidth: true

            Rectangle {
                visible: card.dueText !== ""
                implicitWidth: due.implicitWidth + 16
                implicitHeight: 24
                radius: 8
                color: Theme.dangerContainer

                Text {
                    id: due

                    anchors.centerIn: parent
                    text: I18n.trArgs("delivery_due_amount", {
                        "amount": card.dueText
                    })
                    font: Theme.font(12, 700)
                    color: Theme.onDangerContainer
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                text: card.time
                font: Theme.font(12)
                color: Theme.textTertiary
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: card.open
            spacing: 8

            AppButton {
                objectName: "deliveryCardPrint_" + card.orderId
                visible: card.mode === "delivery"
                enabled: card.printEnabled
                leftPadding: 12
                rightPadding: 12
                variant: "outlined"
                iconName: "print"
                text: qsTr("delivery_print")
                onClicked: card.printClicked(card.orderId)
            }
            AppButton {
                objectName: "deliveryCardView_" + card.orderId
                Layout.fillWidth: card.mode === "takeaway"
                leftPadding: card.mode === "takeaway" ? 24 : 12
                rightPadding: leftPadding
                variant: "outlined"
                iconName: "visibility"
                text: qsTr("delivery_view")
                onClicked: card.viewClicked(card.orderId)
            }
            AppButton {
                objectName: card.mode === "staff" && card.waitsForPickup ? "deliveryCardPick_" + card.orderId : "deliveryCardDeliver_" + card.orderId
                Layout.fillWidth: true
                leftPadding: 12
                rightPadding: 12
                visible: card.mode !== "takeaway"
                enabled: card.actionsEnabled
                iconName: card.mode === "staff" && card.waitsForPickup ? "inventory_2" : "local_shipping"
                fillColor: card.mode === "staff" && card.waitsForPickup ? Theme.warning : Theme.primary
                text: card.mode === "staff" && card.waitsForPickup ? qsTr("delivery_pick_order") : qsTr("delivery_deliver_btn")
                onClicked: {
                    if (card.mode === "staff" && card.waitsForPickup)
                        card.pickClicked(card.orderId, card.orderNumber);
                    else
                        card.deliverClicked(card.orderId, card.orderNumber, card.customerName);
                }
            }
        }
    }
}
