pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import app.core
import app.features.receipt_settings

// How the shop's printer is attached. For Bluetooth: the printer, its live link state,
// Disconnect / Reconnect / Scan, the test print and the scale's automatic weight. Wi-Fi and USB
// can be chosen and saved; the card says they are coming.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit
    readonly property receiptSettingsView settings: cubit.settings
    readonly property real innerWidth: width - (framed ? 32 : 0)
    readonly property string connection: settings.printerConnection
    readonly property bool bluetooth: connection === "bluetooth"
    readonly property bool coming: connection === "wifi" || connection === "usb"
    readonly property color accent: Theme.primary
    readonly property bool readyToTest: cubit.linkConnected && cubit.testPrintStatus !== ActionStatus.Loading

    signal scanRequested

    iconName: "print"
    title: I18n.tr("receipt_printer_connection")

    Repeater {
        model: [
            {
                "id": "none",
                "icon": "phone_android"
            },
            {
                "id": "bluetooth",
                "icon": "bluetooth"
            },
            {
                "id": "wifi",
                "icon": "wifi"
            },
            {
                "id": "usb",
                "icon": "usb"
            }
        ]

        delegate: ReceiptSettingsRadioTile {
            required property var modelData

            objectName: "receiptConnection_" + modelData.id
            width: card.innerWidth
            iconName: modelData.icon
            label: I18n.tr("receipt_printer_" + modelData.id)
            selected: card.connection === modelData.id
            onTapped: card.cubit.updatePrinterConnection(modelData.id)
        }
    }

    Rectangle {
        objectName: "receiptComingSoon"
        visible: card.coming
        width: card.innerWidth
        height: comingText.implicitHeight + 24
        radius: 12
        color: Theme.withAlpha(card.accent, 0.08)

        AppIcon {
            id: infoIcon

            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "info"
            size: 20
            color: card.accent
        }
        Text {
            id: comingText

            anchors.left: infoIcon.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("printer_coming_soon")
            font: Theme.font(13)
            color: Theme.textPrimary
            wrapMode: Text.WordWrap
        }
    }

    Rectangle {
        objectName: "receiptPrinterBox"
        visible: card.bluetooth
        width: card.innerWidth
        height: printerBox.implicitHeight + 24
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.borderSubtle

        Column {
            id: printerBox

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            Row {
                width: printerBox.width
                spacing: 8

                AppIcon {
                    name: "bluetooth"
                    size: 20
                    color: card.accent
                }
                Text {
                    id: pairedLabel

                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr("receipt_paired_device")
                    font: Theme.font(13, 600)
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "receiptPrinterName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: printerBox.width - pairedLabel.implicitWidth - 36
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    text: card.cubit.printerName !== "" ? card.cubit.printerName : I18n.tr("receipt_no_device")
                    font: Theme.font(14, 700)
                    color: Theme.textPrimary
                }
            }
            Rectangle {
                width: printerBox.width
                height: 1
                color: Theme.divider
            }
            Row {
                spacing: 6

                AppIcon {
                    name: card.cubit.showsConnected ? "check_circle" : card.cubit.linkConnecting ? "hourglass_top" : "cancel"
                    size: 18
                    color: card.cubit.showsConnected ? Theme.success : card.cubit.linkConnecting ? Theme.warning : Theme.error
                }
                Text {
                    objectName: "receiptLinkStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr(card.cubit.showsConnected ? "receipt_status_connected" : card.cubit.linkConnecting ? "receipt_status_connecting" : "receipt_status_disconnected")
                    font: Theme.font(13, 600)
                    color: Theme.textPrimary
                }
            }
            Flow {
                width: printerBox.width
                layoutDirection: Qt.RightToLeft
                spacing: 8

                AppButton {
                    objectName: "receiptScan"
                    enabled: card.cubit.scanStatus !== ActionStatus.Loading && !card.cubit.linkScanning
                    text: enabled ? I18n.tr("receipt_scan") : ""
                    iconName: enabled ? "bluetooth_searching" : "hourglass_top"
                    topPadding: 10
                    bottomPadding: 10
                    leftPadding: 16
                    rightPadding: 16
                    onClicked: card.scanRequested()
                }
                AppButton {
                    objectName: "receiptReconnect"
                    visible: card.cubit.canReconnect
                    variant: "outlined"
                    text: I18n.tr("receipt_reconnect")
                    topPadding: 10
                    bottomPadding: 10
                    leftPadding: 16
                    rightPadding: 16
                    onClicked: card.cubit.reconnect()
                }
                AppButton {
                    objectName: "receiptDisconnect"
                    visible: card.cubit.linkConnected
                    variant: "outlined"
                    text: I18n.tr("receipt_disconnect")
                    topPadding: 10
                    bottomPadding: 10
                    leftPadding: 16
                    rightPadding: 16
                    onClicked: card.cubit.disconnectPrinter()
                }
            }
        }
    }

    Rectangle {
        objectName: "receiptTestPrint"
        visible: card.bluetooth
        width: card.innerWidth
        height: 46
        radius: 12
        color: "transparent"
        border.width: 1.5
        border.color: card.readyToTest ? card.accent : Theme.border
        opacity: card.cubit.testPrintStatus === ActionStatus.Loading ? 0.7 : 1

        Row {
            anchors.centerIn: parent
            spacing: 8

            BusyIndicator {
                visible: card.cubit.testPrintStatus === ActionStatus.Loading
                running: visible
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
            }
            AppIcon {
                visible: card.cubit.testPrintStatus !== ActionStatus.Loading
                anchors.verticalCenter: parent.verticalCenter
                name: "print"
                size: 20
                color: card.readyToTest ? card.accent : Theme.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.tr("receipt_test_print")
                font: Theme.font(14, 600)
                color: card.readyToTest ? card.accent : Theme.textSecondary
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: card.cubit.testPrintStatus !== ActionStatus.Loading
            cursorShape: Qt.PointingHandCursor
            onClicked: card.cubit.testPrint()
        }
    }

    ReceiptSettingsToggleTile {
        objectName: "receiptToggle_automaticWeight"
        visible: card.bluetooth
        width: card.innerWidth
        title: I18n.tr("receipt_automatic_weight")
        subtitle: I18n.tr("receipt_automatic_weight_sub")
        checked: card.settings.automaticWeight
        onToggled: on => card.cubit.setFlag("automaticWeight", on)
    }
}
