pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.stock_transfer

// The last step of a new stock transfer ("/review-stock-transfer", the form as its extra): the
// two shops, the note and the lines as the form holds them, and "Confirm & Transfer", which
// sends the transfer once; on success the review and the form close.
Item {
    id: page

    property AddStockTransferCubit addCubit
    readonly property bool submitting: addCubit !== null && addCubit.status === ActionStatus.Loading
    readonly property bool submitted: addCubit !== null && addCubit.status === ActionStatus.Success

    objectName: "reviewTransferPage"
    onSubmittedChanged: {
        if (submitted)
            Router.pop();
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "reviewTransferHeader"
        x: 16
        y: 8
        width: parent.width - 32
        title: qsTr("transfer_review")
        backName: "reviewTransferBack"
        onBackClicked: Router.pop()
    }
    Flickable {
        id: scroll

        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: bottomBar.top
        width: parent.width
        contentHeight: cards.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        visible: page.addCubit !== null

        Column {
            id: cards

            x: (scroll.width - width) / 2
            width: Math.min(scroll.width - 32, 720)
            spacing: 16

            TransferSectionCard {
                width: parent.width

                Row {
                    width: parent.width
                    spacing: 8

                    TransferShopName {
                        objectName: "reviewFrom"
                        width: (parent.width - 40) / 2
                        caption: qsTr("transfer_from")
                        name: page.addCubit && page.addCubit.fromShopName !== "" ? page.addCubit.fromShopName : "-"
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_forward"
                        size: 22
                        color: Theme.primary
                    }
                    TransferShopName {
                        objectName: "reviewTo"
                        width: (parent.width - 40) / 2
                        caption: qsTr("transfer_to")
                        name: page.addCubit && page.addCubit.toShopName !== "" ? page.addCubit.toShopName : "-"
                        alignment: Text.AlignRight
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    visible: noteText.visible
                    color: Theme.divider
                }
                Text {
                    visible: noteText.visible
                    text: qsTr("transfer_note")
                    font: Theme.font(12, 600)
                    color: Theme.textSecondary
                }
                Text {
                    id: noteText

                    objectName: "reviewNote"
                    width: parent.width
                    visible: page.addCubit !== null && page.addCubit.note !== ""
                    text: page.addCubit ? page.addCubit.note : ""
                    font: Theme.font(14)
                    color: Theme.textPrimary
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
            TransferSectionCard {
                width: parent.width
                title: I18n.trArgs("transfer_items_count", {
                    "count": String(page.addCubit ? page.addCubit.lineCount : 0)
                })

                Repeater {
                    model: page.addCubit ? page.addCubit.lines : null

                    Item {
                        id: line

                        required property string productId
                        required property string name
                        required property string sku
                        required property string quantityText
                        required property string unit

                        objectName: "reviewLine_" + productId
                        width: parent.width
                        height: 48

                        Rectangle {
                            width: parent.width
                            height: 1
                            color: Theme.divider
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - quantity.implicitWidth - 12
                            spacing: 2

                            Text {
                                width: parent.width
                                text: line.name
                                font: Theme.font(14, 700)
                                color: Theme.textPrimary
                                elide: Text.ElideRight
                            }
                            Text {
                                width: parent.width
                                text: I18n.trArgs("transfer_sku", {
                                    "code": line.sku
                                })
                                font: Theme.font(12)
                                color: Theme.textSecondary
                                elide: Text.ElideRight
                            }
                        }
                        Text {
                            id: quantity

                            objectName: "reviewLineQuantity_" + line.productId
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: line.quantityText + " " + line.unit
                            font: Theme.font(14, 700)
                            color: Theme.primary
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        id: bottomBar

        anchors.bottom: parent.bottom
        width: parent.width
        height: 72
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        AppButton {
            objectName: "reviewConfirm"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 720)
            enabled: page.addCubit !== null && !page.submitting
            text: page.submitting ? "" : qsTr("transfer_confirm")
            onClicked: page.addCubit.submitTransfer()

            BusySpinner {
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: page.submitting
            }
        }
    }
}
