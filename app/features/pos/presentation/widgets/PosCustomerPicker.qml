pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app.core
import app.features.pos

// The customer picker: a search over the checkout's customers by name or phone; a row picks
// its customer and closes. "Add new customer" opens the customer form, whose new customer
// becomes the sale's. Arrow keys move through the list, Enter picks.
Popup {
    id: picker

    readonly property real textScale: TextScaleScope.factor
    required property PosSaleScreen screen
    property bool asDialog: true

    objectName: "posCustomerPickerSheet"
    parent: T.Overlay.overlay
    modal: true
    focus: true
    width: asDialog ? Math.min(480, (parent ? parent.width : 480) - 32) : (parent ? parent.width : 400)
    height: asDialog ? Math.min(560, (parent ? parent.height : 560) - 32) : (parent ? parent.height * 0.82 : 500)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (asDialog ? (parent.height - height) / 2 : parent.height - height) : 0
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: {
        picker.screen.customer.customerQuery = "";
        search.text = "";
        search.forceActiveFocus();
    }

    background: Rectangle {
        radius: 20
        color: Theme.card
        border.width: 1
        border.color: Theme.borderSubtle
    }
    contentItem: Item {
        Item {
            id: head

            width: parent.width
            height: 40

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("pos_select_customer")
                color: Theme.textPrimary
                font: Theme.font(Math.round(18 * picker.textScale), 800)
            }
            AppButton {
                objectName: "posAddNewCustomer"
                anchors.right: closeButton.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                variant: "text"
                iconName: "person_add"
                text: qsTr("pos_add_new_customer")
                onClicked: {
                    picker.close();
                    Router.pushNamed("addCustomer", {}, {
                        "forSale": true
                    });
                }
            }
            IconButton {
                id: closeButton

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                iconSize: 16
                iconName: "close"
                tip: qsTr("cancel")
                onClicked: picker.close()
            }
        }
        TextField {
            id: search

            objectName: "posCustomerSearch"
            anchors.top: head.bottom
            anchors.topMargin: 8
            width: parent.width
            placeholderText: qsTr("pos_search_customer_hint")
            color: Theme.textPrimary
            placeholderTextColor: Theme.textTertiary
            font: Theme.font(Math.round(14 * picker.textScale), 500)
            leftPadding: 36
            background: Rectangle {
                radius: 12
                color: Theme.surface
                border.width: search.activeFocus ? 2 : 1
                border.color: search.activeFocus ? PosRules.accent(Theme.isDark) : Theme.border

                AppIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 18
                    color: Theme.textTertiary
                }
            }
            onTextEdited: picker.screen.customer.customerQuery = text
            Keys.onDownPressed: list.forceActiveFocus()
            onAccepted: {
                if (list.count > 0)
                    (list.currentItem as ItemDelegate)?.clicked();
            }
        }
        Text {
            anchors.centerIn: list
            visible: list.count === 0 && picker.screen.customer.customersStatus !== ActionStatus.Loading
                     && picker.screen.customer.customersStatus !== ActionStatus.Failure
            text: qsTr("no_customers_found")
            color: Theme.textSecondary
            font: Theme.font(Math.round(14 * picker.textScale), 500)
        }
        // A failed load says so, with Retry, instead of an empty list that invites adding the
        // customer again.
        Column {
            anchors.centerIn: list
            width: list.width
            visible: list.count === 0 && picker.screen.customer.customersStatus === ActionStatus.Failure
            spacing: 10

            Text {
                objectName: "posCustomerLoadError"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("error_loading_customers")
                color: Theme.textSecondary
                font: Theme.font(Math.round(14 * picker.textScale), 500)
            }
            AppButton {
                objectName: "posCustomerRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("retry")
                onClicked: picker.screen.customer.retryCustomers()
            }
        }
        // Made only while the customers load: a busy indicator stopped while the picker is
        // closed would leave its fade-out waiting for a frame that never comes, and the window
        // drawing frames meanwhile.
        Repeater {
            model: picker.screen.customer.customersStatus === ActionStatus.Loading ? 1 : 0

            delegate: BusyIndicator {
                anchors.centerIn: list
            }
        }
        ListView {
            id: list

            objectName: "posCustomerList"
            anchors.top: search.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            spacing: 6
            keyNavigationEnabled: true
            model: picker.screen.customer.customers

            delegate: ItemDelegate {
                id: row

                required property string customerId
                required property string name
                required property string phone
                required property string initials
                required property color avatarColor
                required property string dueText
                required property string walletText
                required property int index

                objectName: "posCustomerRow_" + customerId
                width: list.width
                height: 58
                highlighted: ListView.isCurrentItem && list.activeFocus
                onClicked: {
                    picker.screen.customer.selectCustomer(customerId);
                    picker.close();
                }
                Keys.onReturnPressed: row.clicked()
                background: Rectangle {
                    radius: 12
                    color: row.highlighted || row.hovered ? Theme.surfaceMuted : "transparent"
                }
                contentItem: Row {
                    spacing: 10

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 38
                        height: 38
                        radius: 19
                        color: row.avatarColor

                        Text {
                            anchors.centerIn: parent
                            text: row.initials
                            color: Theme.onPrimary
                            font: Theme.font(Math.round(13 * picker.textScale), 800)
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        // The content's own width: the row's less its padding.
                        width: row.availableWidth - 58 - tags.width - (check.visible ? check.width + 10 : 0)

                        Text {
                            width: parent.width
                            text: row.name
                            color: Theme.textPrimary
                            font: Theme.font(Math.round(14 * picker.textScale), 700)
                            elide: Text.ElideRight
                        }
                        Text {
                            visible: row.phone !== ""
                            text: row.phone
                            color: Theme.textSecondary
                            font: Theme.font(Math.round(12 * picker.textScale), 500)
                        }
                    }
                    Row {
                        id: tags

                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4

                        Rectangle {
                            visible: row.dueText !== ""
                            width: dueLabel.implicitWidth + 10
                            height: 20
                            radius: 6
                            color: Theme.dangerDeep

                            Text {
                                id: dueLabel

                                anchors.centerIn: parent
                                text: I18n.trArgs("delivery_due_amount", {
                                    "amount": row.dueText
                                })
                                color: Theme.onPrimary
                                font: Theme.font(Math.round(10 * picker.textScale), 700)
                            }
                        }
                        Rectangle {
                            visible: row.walletText !== ""
                            width: walletLabel.implicitWidth + 10
                            height: 20
                            radius: 6
                            color: Theme.successDeep

                            Text {
                                id: walletLabel

                                anchors.centerIn: parent
                                text: I18n.trArgs("pos_wallet_label", {
                                    "amount": row.walletText
                                })
                                color: Theme.onPrimary
                                font: Theme.font(Math.round(10 * picker.textScale), 700)
                            }
                        }
                    }
                    AppIcon {
                        id: check

                        objectName: "posCustomerSelected_" + row.customerId
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.customerId === picker.screen.customer.customerId
                        name: "check_circle"
                        size: 22
                        color: PosRules.accent(Theme.isDark)
                    }
                }
            }
        }
    }
}
