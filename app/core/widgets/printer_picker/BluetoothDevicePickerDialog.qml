pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import app.core

// The printer picker: scans as soon as its state holder is made, lists the printers found, and
// connects the selected one. A press outside does not close it. Screens make it with a fresh
// state holder, open it and wait for finished(connected):
//   BluetoothDevicePickerDialog { cubit: BluetoothDevicePickerCubit {} }
Popup {
    id: dialog

    required property BluetoothDevicePickerCubit cubit
    property bool finishedOnce: false

    signal finished(bool connected)

    function finish(connected: bool) {
        if (dialog.finishedOnce)
            return;
        dialog.finishedOnce = true;
        dialog.cubit.close();
        dialog.close();
        dialog.finished(connected);
    }

    objectName: "printerPicker"
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 420, 440)
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape
    onClosed: dialog.finish(false)

    Connections {
        target: dialog.cubit

        // Closing waits for the frame being drawn, as the connected state is shown first.
        function onFinished(connected: bool) {
            // Qt 6.4's type description lists Qt.callLater as a plain value, not a method.
            // Qt 6.4's types give Qt.callLater as a property, not a method: type check off.
            Qt.callLater(dialog.finish, connected); // qmllint disable type
        }
    }

    background: Rectangle {
        radius: 20
        color: Theme.surface
        border.width: 1
        border.color: Theme.borderSubtle
    }

    contentItem: Column {
        spacing: 16

        Row {
            spacing: 12

            Rectangle {
                width: 40
                height: 40
                radius: 20
                color: Theme.primarySoft

                AppIcon {
                    anchors.centerIn: parent
                    name: "bluetooth_searching"
                    size: 22
                    color: Theme.primary
                }
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: dialog.availableWidth - 52
                textStyle: "titleMedium"
                fontWeight: 700
                wrapMode: Text.Wrap
                text: I18n.tr("receipt_select_bluetooth_printer")
            }
        }

        Column {
            objectName: "printerPickerScanning"
            width: parent.width
            visible: dialog.cubit.scanStatus === ActionStatus.Loading
            spacing: 12
            topPadding: 16
            bottomPadding: 16

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: dialog.cubit.scanStatus === ActionStatus.Loading
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: Theme.textSecondary
                text: I18n.tr("receipt_scanning")
            }
        }

        Column {
            objectName: "printerPickerEmpty"
            width: parent.width
            visible: dialog.cubit.scanStatus !== ActionStatus.Loading && !dialog.cubit.hasDevices
            spacing: 12
            topPadding: 16
            bottomPadding: 16

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "bluetooth_disabled"
                size: 40
                color: Theme.textTertiary
            }
            AppText {
                objectName: "printerPickerEmptyText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                text: I18n.tr(dialog.cubit.errorMessage !== "" ? dialog.cubit.errorMessage : "receipt_no_devices")
            }
        }

        ListView {
            id: deviceList

            objectName: "printerPickerList"
            width: parent.width
            height: Math.min(contentHeight, 280)
            visible: dialog.cubit.scanStatus !== ActionStatus.Loading && dialog.cubit.hasDevices
            clip: true
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            model: dialog.cubit.devices

            delegate: PrinterDeviceTile {
                width: deviceList.width
                enabled: dialog.cubit.connectStatus !== ActionStatus.Loading
                onClicked: dialog.cubit.select(index)
            }
        }

        Rectangle {
            objectName: "printerPickerError"
            width: parent.width
            height: errorRow.implicitHeight + 20
            visible: dialog.cubit.hasDevices && dialog.cubit.errorMessage !== ""
            radius: 12
            color: Theme.withAlpha(Theme.error, 0.1)

            Row {
                id: errorRow

                anchors.verticalCenter: parent.verticalCenter
                x: 12
                spacing: 8

                AppIcon {
                    name: "error_outline"
                    size: 20
                    color: Theme.error
                }
                AppText {
                    width: dialog.availableWidth - 52
                    wrapMode: Text.Wrap
                    color: Theme.error
                    text: dialog.cubit.errorMessage !== "" ? I18n.tr(dialog.cubit.errorMessage) : ""
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(rescanButton.implicitHeight, actions.implicitHeight)

            AppButton {
                id: rescanButton

                objectName: "printerPickerRescan"
                anchors.left: parent.left
                variant: "text"
                iconName: "refresh"
                enabled: dialog.cubit.canRescan
                text: I18n.tr("receipt_rescan")
                onClicked: dialog.cubit.startScan()
            }
            Row {
                id: actions

                anchors.right: parent.right
                spacing: 8

                AppButton {
                    objectName: "printerPickerCancel"
                    variant: "text"
                    enabled: dialog.cubit.canCancel
                    text: I18n.tr("cancel")
                    onClicked: dialog.cubit.cancel()
                }
                AppButton {
                    objectName: "printerPickerConnect"
                    enabled: dialog.cubit.canConnect
                    text: dialog.cubit.connectStatus === ActionStatus.Loading ? "" : I18n.tr("receipt_connect")
                    onClicked: dialog.cubit.connectSelected()

                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        visible: dialog.cubit.connectStatus === ActionStatus.Loading
                        running: visible
                    }
                }
            }
        }
    }
}
