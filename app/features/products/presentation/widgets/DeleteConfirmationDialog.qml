import app.core

// The yes/no question before something is deleted: a rose badge, the title and message of
// their text keys, Cancel and Delete. `answered(true)` comes from Delete, `answered(false)`
// from Cancel; a press outside (when `dismissible`) or Escape closes it without an answer.
ConfirmDialog {
    id: dialog

    property string titleKey
    property string messageKey

    signal answered(bool confirmed)

    objectName: "deleteConfirmationDialog"
    namePrefix: "deleteDialog"
    declineName: "deleteDialogCancel"
    iconName: "delete"
    title: I18n.tr(titleKey)
    message: I18n.tr(messageKey)
    declineText: qsTr("cancel")
    confirmText: qsTr("delete")
    onConfirmed: dialog.answered(true)
    onDeclined: dialog.answered(false)
}
