pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import app.core
import app.features.purchases

// One supplier ("/supplier-details?id="): the billed total with the initials, the order figures,
// contact, business details, notes and activity; edit, delete (asked first; a refusal shows the
// service's reason) and a new purchase order for this supplier. A reload keeps the supplier shown
// until the new answer arrives.
Item {
    id: page

    property string id
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: !Responsive.isCompactScreen(windowWidth)
    readonly property real contentWidth: Math.min(width - (wide ? 48 : 32), 960)

    objectName: "supplierDetailsPage"
    Component.onCompleted: details.load(page.id)

    SupplierDetailsCubit {
        id: details
    }
    // A done delete is told in the service's own words.
    ActionToasts {
        status: details.deleteStatus
        errorMessage: details.deleteErrorMessage
        successText: details.deleteConfirmation
        onSucceeded: Router.pop()
    }
    ConfirmDialog {
        id: deleteDialog

        namePrefix: "deleteSupplierDialog"
        title: qsTr("supplier_delete_title")
        message: qsTr("supplier_delete_body")
        declineText: qsTr("cancel")
        confirmText: qsTr("supplier_delete_confirm")
        onConfirmed: details.deleteSupplier()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "supplierDetailsHeader"
        x: (page.width - page.contentWidth) / 2
        y: 8
        width: page.contentWidth
        title: details.title
        subtitle: details.subtitle
        backName: "supplierDetailsBack"
        onBackClicked: Router.pop()

        IconButton {
            objectName: "supplierDelete"
            visible: details.hasSupplier
            enabled: details.deleteStatus !== ActionStatus.Loading
            iconName: "delete_outline"
            iconColor: Theme.alertRose
            tip: qsTr("supplier_delete_confirm")
            onClicked: deleteDialog.open()
        }
    }
    Flickable {
        id: scroll

        objectName: "supplierDetailsScroll"
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: actionBar.top
        width: page.width
        contentHeight: body.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroll.verticalOvershoot < -70)
                details.refresh();
        }

        Column {
            id: body

            x: (page.width - page.contentWidth) / 2
            width: page.contentWidth
            spacing: 16

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: details.loadStatus === ActionStatus.Loading && !details.hasSupplier
                running: visible
            }
            PurchaseLoadError {
                objectName: "supplierLoadError"
                width: parent.width
                visible: details.loadStatus !== ActionStatus.Loading && !details.hasSupplier
                title: qsTr("supplier_load_failed")
                message: details.loadErrorMessage
                onRetry: details.refresh()
            }
            Rectangle {
                width: parent.width
                visible: details.hasSupplier
                height: 96
                radius: 18
                color: Theme.card
                border.width: 1
                border.color: Theme.border

                Rectangle {
                    id: avatar

                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 56
                    radius: 28
                    color: Theme.primary

                    Text {
                        anchors.centerIn: parent
                        text: details.initials
                        font: Theme.font(20, 800)
                        color: Theme.onPrimary
                    }
                }
                Column {
                    anchors.left: avatar.right
                    anchors.leftMargin: 16
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        visible: details.company !== ""
                        text: details.company
                        font: Theme.font(13, 600)
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                    Text {
                        text: qsTr("supplier_total_billed")
                        font: Theme.font(12, 500)
                        color: Theme.textSecondary
                    }
                    Text {
                        objectName: "supplierBilled"
                        text: details.billedText
                        font: Theme.font(page.wide ? 28 : 24, 800)
                        color: Theme.primary
                    }
                }
            }
            PurchaseFigureCards {
                width: parent.width
                visible: details.hasSupplier
                compact: !page.wide
                namePrefix: "supplierStat"
                items: [
                    {
                        "label": qsTr("supplier_total_orders"),
                        "value": details.totalOrders,
                        "icon": "inventory_2",
                        "accent": Theme.info
                    },
                    {
                        "label": qsTr("supplier_delivered"),
                        "value": details.deliveredOrders,
                        "icon": "check_circle",
                        "accent": Theme.seriesEmerald
                    },
                    {
                        "label": qsTr("supplier_pending"),
                        "value": details.pendingOrders,
                        "icon": "pending_actions",
                        "accent": Theme.warning
                    },
                    {
                        "label": qsTr("supplier_avg_order"),
                        "value": details.averageText,
                        "icon": "receipt",
                        "accent": Theme.violet
                    }
                ]
            }
            Grid {
                width: parent.width
                visible: details.hasSupplier
                columns: page.wide ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                PurchaseSectionCard {
                    width: page.wide ? (parent.width - 16) * 0.6 : parent.width
                    iconName: "contact_phone"
                    title: qsTr("supplier_contact_info")

                    Repeater {
                        model: [
                            {
                                "label": qsTr("phone"),
                                "value": details.phone,
                                "shown": true
                            },
                            {
                                "label": qsTr("email"),
                                "value": details.email,
                                "shown": details.email !== ""
                            },
                            {
                                "label": qsTr("address"),
                                "value": details.address,
                                "shown": details.address !== ""
                            }
                        ]

                        Column {
                            id: tile

                            required property var modelData

                            visible: modelData.shown
                            spacing: 2

                            Text {
                                text: tile.modelData.label.toUpperCase()
                                font: Theme.font(11, 700)
                                color: Theme.textSecondary
                            }
                            Text {
                                text: tile.modelData.value
                                font: Theme.font(14, 600)
                                color: Theme.textPrimary
                            }
                        }
                    }
                }
                Column {
                    width: page.wide ? (parent.width - 16) * 0.4 : parent.width
                    spacing: 16

                    PurchaseSectionCard {
                        width: parent.width
                        visible: details.gstin !== "" || details.locationText !== ""
                        iconName: "business"
                        title: qsTr("supplier_business_info")

                        Text {
                            visible: details.gstin !== ""
                            text: "GSTIN  " + details.gstin
                            font: Theme.font(14, 600)
                            color: Theme.textPrimary
                        }
                        Text {
                            visible: details.locationText !== ""
                            text: qsTr("location") + ": " + details.locationText
                            font: Theme.font(14, 600)
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                            width: parent ? parent.width : 0
                        }
                    }
                    PurchaseSectionCard {
                        width: parent.width
                        visible: details.notes !== ""
                        iconName: "notes"
                        title: qsTr("supplier_notes")

                        Text {
                            width: parent ? parent.width : 0
                            text: details.notes
                            font: Theme.font(14, 500)
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            PurchaseSectionCard {
                width: parent.width
                visible: details.hasSupplier && (details.lastOrderText !== "" || details.memberSinceText !== "")
                iconName: "history"
                title: qsTr("supplier_activity")

                Row {
                    spacing: 24

                    Repeater {
                        model: [
                            {
                                "label": qsTr("supplier_last_order"),
                                "value": details.lastOrderText
                            },
                            {
                                "label": qsTr("supplier_member_since"),
                                "value": details.memberSinceText
                            }
                        ]

                        Column {
                            id: activity

                            required property var modelData

                            visible: modelData.value !== ""
                            spacing: 2

                            Text {
                                text: activity.modelData.label
                                font: Theme.font(12, 500)
                                color: Theme.textSecondary
                            }
                            Text {
                                text: activity.modelData.value
                                font: Theme.font(14, 700)
                                color: Theme.textPrimary
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        id: actionBar

        anchors.bottom: parent.bottom
        width: page.width
        height: details.hasSupplier ? 76 : 0
        visible: details.hasSupplier
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        Row {
            x: (page.width - page.contentWidth) / 2
            width: page.contentWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            // On a narrow window Edit is its icon alone, so the new order's title shows whole.
            AppButton {
                id: editButton

                objectName: "supplierEdit"
                width: page.wide ? (parent.width - parent.spacing) / 2 : 56
                variant: "outlined"
                iconName: "edit"
                text: page.wide ? qsTr("supplier_edit") : ""
                Accessible.name: qsTr("supplier_edit")
                onClicked: Router.pushNamed("addSupplier", {}, {
                    "supplier": details.supplier
                })
            }
            AppButton {
                objectName: "supplierCreateOrder"
                width: parent.width - parent.spacing - editButton.width
                iconName: "add_shopping_cart"
                text: qsTr("supplier_create_po")
                onClicked: Router.pushNamed("addPurchaseOrder", {}, {
                    "supplier": details.supplier,
                    "isLocked": true
                })
            }
        }
    }
}
