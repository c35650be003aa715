pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import app.core
import app.features.customers

// One customer (the route "/customer-detail" with the id, and the list's copy as `customer`,
// shown at once while the fresh one loads): profile, money, the spend chart, contact details,
// notes, editing, the ledger, and deleting after a confirmation. Two columns on wide windows.
Item {
    id: page

    property string customerId
    property var customer
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: !Responsive.isCompactScreen(windowWidth)
    readonly property bool loading: pageModel.loadStatus === ActionStatus.Loading
    readonly property bool deleting: pageModel.deleteStatus === ActionStatus.Loading
    readonly property bool deleted: pageModel.deleteStatus === ActionStatus.Success

    objectName: "customerDetailPage"
    Component.onCompleted: pageModel.start(page.customerId, page.customer)
    onDeletedChanged: {
        if (deleted)
            Router.pop();
    }

    CustomerDetailPageModel {
        id: pageModel
    }
    ActionToasts {
        status: pageModel.loadStatus
        errorMessage: pageModel.loadErrorMessage
    }
    ActionToasts {
        status: pageModel.deleteStatus
        errorMessage: pageModel.deleteErrorMessage
        successText: qsTr("toast_customer_delete_success")
    }
    ConfirmDialog {
        id: deleteDialog

        namePrefix: "customerDeleteDialog"
        title: qsTr("delete_customer_confirm_title")
        message: qsTr("delete_customer_confirm_desc")
        declineText: qsTr("cancel")
        confirmText: qsTr("delete")
        onConfirmed: pageModel.deleteCustomer()
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "customerDetailHeader"
        x: 8
        width: parent.width - 24
        title: qsTr("details")
        backName: "customerDetailBack"
        onBackClicked: Router.pop()

        BusySpinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: page.deleting
            color: Theme.alertRose
        }
        IconButton {
            objectName: "customerDeleteButton"
            visible: pageModel.hasCustomer && !page.deleting
            iconName: "delete_outline"
            iconColor: Theme.alertRose
            tip: qsTr("delete")
            onClicked: deleteDialog.open()
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: page.loading
        running: visible
    }
    Text {
        objectName: "customerDetailEmpty"
        anchors.centerIn: parent
        visible: !page.loading && !pageModel.hasCustomer
        text: qsTr("no_customers_found")
        font: Theme.font(15, 500)
        color: Theme.textSecondary
    }
    Flickable {
        id: scroll

        objectName: "customerDetailScroll"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: pageModel.hasCustomer && !page.loading
        contentHeight: content.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: content

            readonly property real columnWidth: page.wide ? (width - 24) / 2 : width

            x: (scroll.width - width) / 2
            y: 8
            width: Math.min(scroll.width - 32, 1200)
            height: Math.max(left.height, right.height)

            Column {
                id: left

                width: content.columnWidth
                spacing: 16

                Rectangle {
                    width: parent.width
                    height: profile.implicitHeight + 32
                    radius: 18
                    color: Theme.card
                    border.width: 1
                    border.color: Theme.border

                    Row {
                        id: profile

                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 14

                        Rectangle {
                            width: 64
                            height: 64
                            radius: 32
                            color: Theme.withAlpha(Theme.primary, 0.14)

                            Text {
                                anchors.centerIn: parent
                                text: pageModel.initials
                                font: Theme.font(22, 800)
                                color: Theme.primary
                            }
                        }
                        Column {
                            width: parent.width - 78
                            spacing: 4

                            Rectangle {
                                visible: pageModel.highValue
                                width: highValue.implicitWidth + 16
                                height: 22
                                radius: 11
                                color: Theme.withAlpha(Theme.primary, 0.12)

                                Text {
                                    id: highValue

                                    anchors.centerIn: parent
                                    text: qsTr("high_value_customer")
                                    font: Theme.font(11, 700)
                                    color: Theme.primary
                                }
                            }
                            Text {
                                objectName: "customerDetailName"
                                width: parent.width
                                text: pageModel.name
                                font: Theme.font(22, 800)
                                color: Theme.textPrimary
                                wrapMode: Text.Wrap
                            }
                            Row {
                                spacing: 6

                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "phone"
                                    size: 16
                                    color: Theme.textSecondary
                                }
                                Text {
                                    text: pageModel.phone
                                    font: Theme.font(14, 500)
                                    color: Theme.textSecondary
                                }
                            }
                            Text {
                                visible: text !== ""
                                text: pageModel.memberSinceText
                                font: Theme.font(12)
                                color: Theme.textTertiary
                            }
                        }
                    }
                }
                CustomerFinancialSummary {
                    width: parent.width
                    model: pageModel
                }
                CustomerSpendTrendChart {
                    width: parent.width
                    visible: pageModel.chartShown
                    model: pageModel
                }
            }
            Column {
                id: right

                x: page.wide ? content.columnWidth + 24 : 0
                y: page.wide ? 0 : left.height + 16
                width: content.columnWidth
                spacing: 16

                Text {
                    text: qsTr("contact_info")
                    font: Theme.font(16, 700)
                    color: Theme.textPrimary
                }
                Rectangle {
                    width: parent.width
                    height: contacts.implicitHeight
                    radius: 18
                    color: Theme.card
                    border.width: 1
                    border.color: Theme.border

                    Column {
                        id: contacts

                        width: parent.width

                        Repeater {
                            model: [
                                {
                                    "key": "phone_number",
                                    "value": pageModel.phone
                                },
                                {
                                    "key": "email",
                                    "value": pageModel.email
                                },
                                {
                                    "key": "address",
                                    "value": pageModel.address
                                },
                                {
                                    "key": "last_order",
                                    "value": pageModel.lastOrderText
                                }
                            ]

                            Item {
                                id: contactRow

                                required property var modelData
                                required property int index

                                width: contacts.width
                                height: visible ? Math.max(48, value.implicitHeight + 24) : 0
                                visible: modelData.key === "phone_number" || modelData.value !== ""

                                Text {
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: I18n.tr(contactRow.modelData.key)
                                    font: Theme.font(13, 500)
                                    color: Theme.textSecondary
                                }
                                Text {
                                    id: value

                                    anchors.right: parent.right
                                    anchors.rightMargin: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width * 0.6
                                    horizontalAlignment: Text.AlignRight
                                    text: contactRow.modelData.value
                                    font: Theme.font(14, 600)
                                    color: Theme.textPrimary
                                    wrapMode: Text.Wrap
                                }
                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    x: 16
                                    width: parent.width - 32
                                    height: 1
                                    color: Theme.divider
                                }
                            }
                        }
                    }
                }
                Column {
                    width: parent.width
                    visible: pageModel.notes !== ""
                    spacing: 8

                    Text {
                        text: qsTr("notes_label")
                        font: Theme.font(16, 700)
                        color: Theme.textPrimary
                    }
                    Rectangle {
                        width: parent.width
                        height: notesText.implicitHeight + 28
                        radius: 18
                        color: Theme.card
                        border.width: 1
                        border.color: Theme.border

                        Text {
                            id: notesText

                            x: 16
                            y: 14
                            width: parent.width - 32
                            text: pageModel.notes
                            font: Theme.font(14)
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                        }
                    }
                }
                AppButton {
                    objectName: "customerOpenLedger"
                    width: parent.width
                    variant: "outlined"
                    iconName: "account_balance_wallet"
                    text: qsTr("customer_view_ledger")
                    onClicked: Router.pushNamed("creditDetail", {
                        "id": page.customerId,
                        "name": pageModel.name,
                        "phone": pageModel.phone
                    })
                }
                AppButton {
                    objectName: "customerEditButton"
                    width: parent.width
                    iconName: "edit"
                    text: qsTr("edit_customer")
                    onClicked: Router.pushNamed("addCustomer", {}, pageModel.editExtra())
                }
            }
        }
    }
}
