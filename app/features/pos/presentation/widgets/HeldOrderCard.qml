import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// One held order: number and size, items, total and time, the customer, the items preview, and
// Delete and Resume (both off while another resume or delete runs).
Rectangle {
    id: card

    readonly property real textScale: TextScaleScope.factor
    required property string orderId
    required property string orderNumber
    required property int displayIndex
    required property string sizeKey
    required property int itemCount
    required property string totalText
    required property string timeText
    required property string customerName
    required property string customerPhone
    required property string initials
    required property color avatarColor
    required property string preview
    property bool processing: false

    signal resumeRequested(string id)
    signal deleteRequested(string id)

    objectName: "heldOrderCard_" + orderNumber
    implicitHeight: content.implicitHeight + 28
    radius: 14
    color: Theme.card
    border.width: 1
    border.color: Theme.borderSubtle

    Rectangle {
        width: 4
        height: parent.height - 16
        y: 8
        radius: 2
        color: PosRules.amber
    }
    Column {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        anchors.leftMargin: 18
        spacing: 10

        Row {
            spacing: 8

            Rectangle {
                width: indexText.implicitWidth + 12
                height: 22
                radius: 6
                color: Theme.withAlpha(PosRules.accent(Theme.isDark), 0.14)

                Text {
                    id: indexText

                    anchors.centerIn: parent
                    text: "#" + card.displayIndex
                    color: PosRules.accent(Theme.isDark)
                    font: Theme.font(Math.round(12 * card.textScale), 800)
                }
            }
            Text {
                text: card.orderNumber
                color: Theme.textPrimary
                font: Theme.font(Math.round(16 * card.textScale), 800)
            }
            Rectangle {
                width: sizeRow.implicitWidth + 12
                height: 22
                radius: 11
                color: Theme.withAlpha(PosRules.amber, 0.18)

                Row {
                    id: sizeRow

                    anchors.centerIn: parent
                    spacing: 3

                    AppIcon {
                        name: "star"
                        size: 12
                        color: PosRules.amber
                    }
                    Text {
                        text: qsTr(card.sizeKey)
                        color: Theme.textPrimary
                        font: Theme.font(Math.round(11 * card.textScale), 700)
                    }
                }
            }
        }
        Text {
            width: parent.width
            text: I18n.countText(card.itemCount, "pos_one_item", "pos_n_items") + "  ·  " + card.totalText + "  ·  " + card.timeText
            color: Theme.textSecondary
            font: Theme.font(Math.round(13 * card.textScale), 600)
            elide: Text.ElideRight
        }
        Row {
            spacing: 10

            Rectangle {
                width: 34
                height: 34
                radius: 17
                color: card.avatarColor

                Text {
                    anchors.centerIn: parent
                    text: card.initials
                    color: Theme.onPrimary
                    font: Theme.font(Math.round(12 * card.textScale), 800)
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    text: card.customerName
                    color: Theme.textPrimary
                    font: Theme.font(Math.round(14 * card.textScale), 700)
                }
                Text {
                    visible: card.customerPhone !== ""
                    text: card.customerPhone
                    color: Theme.textSecondary
                    font: Theme.font(Math.round(12 * card.textScale), 500)
                }
            }
        }
        Text {
            width: parent.width
            text: card.preview
            color: Theme.textSecondary
            font: Theme.font(Math.round(12 * card.textScale), 500)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Row {
            width: parent.width
            spacing: 10

            Button {
                id: deleteButton

                objectName: "heldDelete_" + card.orderNumber
                enabled: !card.processing
                height: 42
                text: qsTr("delete")
                background: Rectangle {
                    radius: 12
                    color: "transparent"
                    border.width: deleteButton.visualFocus ? 2 : 1
                    border.color: PosRules.rose
                    opacity: deleteButton.enabled ? 1 : 0.5
                }
                contentItem: Text {
                    text: deleteButton.text
                    color: PosRules.rose
                    font: Theme.font(Math.round(14 * card.textScale), 700)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: card.deleteRequested(card.orderId)
            }
            Button {
                id: resumeButton

                objectName: "heldResume_" + card.orderNumber
                enabled: !card.processing
                width: parent.width - deleteButton.width - 10
                height: 42
                text: qsTr("pos_resume")
                background: Rectangle {
                    radius: 12
                    color: PosRules.accent(Theme.isDark)
                    opacity: resumeButton.enabled ? 1 : 0.5
                    border.width: resumeButton.visualFocus ? 2 : 0
                    border.color: Theme.textPrimary
                }
                contentItem: Text {
                    text: resumeButton.text
                    color: Theme.onPrimary
                    font: Theme.font(Math.round(14 * card.textScale), 800)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: card.resumeRequested(card.orderId)
            }
        }
    }
}
