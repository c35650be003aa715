pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.stock_transfer

// One transfer in full, shared by the sending side's detail and the stock received detail: the
// number with the status badge and dates, the two shops, the timeline of who requested,
// approved, dispatched and received it, and the lines; below them the steps the transfer offers
// here. `stepTexts` gives each step ("approve", "dispatch", "receive", "cancel") its button and
// confirmation texts: {label, confirmTitle, confirmMessage, declineText, confirmText, colour,
// outlined}. A step runs only after its confirmation; while one runs every step button is off.
Item {
    id: view

    required property StockTransferDetailCubit detail
    required property string title
    required property var stepTexts
    property string shopsIcon: "local_shipping"
    property bool showGoBack: false
    property string pendingStep

    ActionToasts {
        status: view.detail.stepStatus
        errorMessage: view.detail.stepErrorMessage
        successText: view.detail.stepSuccessText
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "transferDetailHeader"
        x: 16
        y: 8
        width: parent.width - 32
        title: view.title
        backName: "transferDetailBack"
        onBackClicked: Router.pop()
    }
    BusySpinner {
        anchors.centerIn: parent
        color: Theme.primary
        visible: view.detail.status === ActionStatus.Loading && !view.detail.loaded
    }
    Column {
        objectName: "transferDetailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        visible: view.detail.status !== ActionStatus.Loading && !view.detail.loaded && view.detail.errorMessage !== ""

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.showGoBack
            name: "error_outline"
            size: 48
            color: Theme.alertRose
        }
        Text {
            objectName: "transferDetailErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.detail.errorMessage
            font: Theme.font(15, 500)
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
        AppButton {
            objectName: "transferDetailGoBack"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.showGoBack
            iconName: "arrow_back"
            text: qsTr("transfer_go_back")
            onClicked: Router.pop()
        }
    }
    Flickable {
        id: scroll

        objectName: "transferDetailScroll"
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: actions.visible ? actions.top : parent.bottom
        width: parent.width
        visible: view.detail.loaded
        contentHeight: cards.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: cards

            x: (scroll.width - width) / 2
            width: Math.min(scroll.width - 32, 640)
            spacing: 12

            TransferSectionCard {
                width: parent.width

                Item {
                    width: parent.width
                    height: Math.max(number.implicitHeight, badge.implicitHeight)

                    Text {
                        id: number

                        objectName: "transferDetailNumber"
                        anchors.left: parent.left
                        anchors.right: badge.left
                        anchors.rightMargin: 8
                        text: view.detail.number
                        font: Theme.font(20, 800)
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    TransferStatusBadge {
                        id: badge

                        objectName: "transferDetailStatus"
                        anchors.right: parent.right
                        anchors.verticalCenter: number.verticalCenter
                        status: view.detail.statusName
                    }
                }
                Text {
                    text: view.detail.dateText
                    font: Theme.font(13, 500)
                    color: Theme.textSecondary
                }
                Text {
                    visible: view.detail.createdText !== ""
                    text: I18n.trArgs("transfer_created_at", {
                        "date": view.detail.createdText
                    })
                    font: Theme.font(12)
                    color: Theme.textTertiary
                }
                Text {
                    visible: view.detail.updatedText !== ""
                    text: I18n.trArgs("transfer_updated_at", {
                        "date": view.detail.updatedText
                    })
                    font: Theme.font(12)
                    color: Theme.textTertiary
                }
                Rectangle {
                    width: parent.width
                    height: noteRow.implicitHeight + 20
                    visible: view.detail.note !== ""
                    radius: 10
                    color: Theme.surfaceMuted

                    Row {
                        id: noteRow

                        x: 10
                        y: 10
                        width: parent.width - 20
                        spacing: 8

                        AppIcon {
                            name: "notes"
                            size: 18
                            color: Theme.textSecondary
                        }
                        Text {
                            objectName: "transferDetailNote"
                            width: parent.width - 26
                            text: view.detail.note
                            font: Theme.font(13)
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
            TransferSectionCard {
                width: parent.width

                Row {
                    width: parent.width
                    spacing: 8

                    TransferShopName {
                        objectName: "transferDetailSource"
                        width: (parent.width - 40) / 2
                        caption: qsTr("transfer_source")
                        name: view.detail.fromShopName
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: view.shopsIcon
                        size: 24
                        color: Theme.primary
                    }
                    TransferShopName {
                        objectName: "transferDetailDestination"
                        width: (parent.width - 40) / 2
                        caption: qsTr("transfer_destination")
                        name: view.detail.toShopName
                        alignment: Text.AlignRight
                    }
                }
            }
            TransferSectionCard {
                width: parent.width
                visible: view.detail.timeline.count > 0
                title: qsTr("transfer_timeline")

                Repeater {
                    model: view.detail.timeline

                    Item {
                        id: entry

                        required property string label
                        required property string value
                        required property string time

                        width: parent.width
                        height: entryText.implicitHeight

                        Rectangle {
                            y: 6
                            width: 8
                            height: 8
                            radius: 4
                            color: Theme.info
                        }
                        Column {
                            id: entryText

                            x: 18
                            width: parent.width - 18 - timeText.implicitWidth - 8
                            spacing: 2

                            Text {
                                text: I18n.tr(entry.label)
                                font: Theme.font(11, 500)
                                color: Theme.textTertiary
                            }
                            Text {
                                width: parent.width
                                text: entry.value
                                font: Theme.font(14, 600)
                                color: Theme.textPrimary
                                elide: Text.ElideRight
                            }
                        }
                        Text {
                            id: timeText

                            anchors.right: parent.right
                            text: entry.time
                            font: Theme.font(11)
                            color: Theme.textSecondary
                        }
                    }
                }
            }
            TransferSectionCard {
                width: parent.width
                title: view.detail.itemsTitle
                trailing: view.detail.totalText
                trailingName: "transferDetailTotal"

                Repeater {
                    model: view.detail.items

                    TransferItemTile {
                        width: parent.width
                    }
                }
            }
        }
    }
    Rectangle {
        id: actions

        objectName: "transferDetailActions"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 72
        visible: view.detail.loaded && view.detail.steps.length > 0
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        Row {
            x: (parent.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(parent.width - 32, 640)
            spacing: 12

            Repeater {
                model: view.detail.steps

                AppButton {
                    id: stepButton

                    required property string modelData
                    readonly property var texts: view.stepTexts[stepButton.modelData]
                    readonly property bool running: view.detail.runningStep === stepButton.modelData

                    objectName: "transferStep_" + stepButton.modelData
                    width: (parent.width - (view.detail.steps.length - 1) * 12) / view.detail.steps.length
                    // Two actions share a phone's width: their labels need the room more than the padding.
                    leftPadding: 12
                    rightPadding: 12
                    enabled: view.detail.runningStep === ""
                    variant: stepButton.texts.outlined ? "outlined" : "filled"
                    fillColor: stepButton.texts.colour
                    // An outlined step (the cancel) writes in its own colour: red for the danger.
                    accentColor: stepButton.texts.colour
                    text: stepButton.running ? "" : stepButton.texts.label
                    onClicked: view.confirm(stepButton.modelData)

                    BusySpinner {
                        anchors.centerIn: parent
                        visible: stepButton.running
                        color: stepButton.texts.outlined ? stepButton.texts.colour : Theme.onPrimary
                        width: 18
                        height: 18
                    }
                }
            }
        }
    }
    ConfirmDialog {
        id: dialog

        namePrefix: "transferStepDialog"
        onConfirmed: view.detail.takeStep(view.pendingStep)
    }

    function confirm(step: string) {
        const texts = view.stepTexts[step];
        view.pendingStep = step;
        dialog.title = texts.confirmTitle;
        dialog.message = texts.confirmMessage;
        dialog.declineText = texts.declineText;
        dialog.confirmText = texts.confirmText;
        dialog.confirmColor = texts.colour;
        dialog.open();
    }
}
