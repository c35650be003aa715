pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Spending by category: each with its colour, amount, a bar filled to its share and the share.
CustomerPortalCard {
    id: card

    required property KeyedListModel categories

    Text {
        text: qsTr("portal_by_category")
        font: Theme.font(15, 700)
        color: Theme.textPrimary
    }
    Repeater {
        model: card.categories

        Column {
            id: entry

            required property string category
            required property string amountText
            required property real fraction
            required property string percentText
            required property color color

            width: card.width - 32
            spacing: 6

            Item {
                width: parent.width
                height: amount.implicitHeight

                Rectangle {
                    id: dot

                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: entry.color
                }
                Text {
                    anchors.left: dot.right
                    anchors.leftMargin: 8
                    anchors.right: amount.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.category
                    font: Theme.font(13, 600)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    id: amount

                    anchors.right: parent.right
                    text: entry.amountText
                    font: Theme.font(13, 700)
                    color: Theme.textPrimary
                }
            }
            Rectangle {
                width: parent.width
                height: 6
                radius: 3
                color: Theme.divider

                Rectangle {
                    width: parent.width * entry.fraction
                    height: parent.height
                    radius: 3
                    color: entry.color
                }
            }
            Text {
                text: entry.percentText + "%"
                font: Theme.font(11)
                color: Theme.textTertiary
            }
        }
    }
}
