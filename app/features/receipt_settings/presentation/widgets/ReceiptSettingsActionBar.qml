import QtQuick
import QtQuick.Controls
import app.core
import app.features.receipt_settings

// The wide layout's bottom bar: the saved state, Reset and Save.
Rectangle {
    id: bar

    required property ReceiptSettingsCubit cubit

    implicitHeight: 68
    color: Theme.card

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.divider
    }

    Row {
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.cubit.hasUnsavedChanges
            width: 8
            height: 8
            radius: 4
            color: Theme.warning
        }
        Text {
            objectName: "receiptSaveStatus"
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr(bar.cubit.hasUnsavedChanges ? "receipt_unsaved_changes" : "receipt_all_changes_saved")
            font: Theme.font(14, 600)
            color: Theme.textSecondary
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AppButton {
            objectName: "receiptReset"
            variant: "outlined"
            enabled: bar.cubit.canReset
            text: I18n.tr("receipt_reset_changes")
            topPadding: 10
            bottomPadding: 10
            onClicked: bar.cubit.discardChanges()
        }
        AppButton {
            objectName: "receiptSaveBar"
            enabled: bar.cubit.canSave
            text: bar.cubit.saveStatus === ActionStatus.Loading ? "" : I18n.tr(bar.cubit.hasUnsavedChanges ? "save_unsaved" : "save")
            topPadding: 10
            bottomPadding: 10
            onClicked: bar.cubit.save()

            BusyIndicator {
                anchors.centerIn: parent
                width: 22
                height: 22
                visible: bar.cubit.saveStatus === ActionStatus.Loading
                running: visible
            }
        }
    }
}
