import QtQuick
import app.core

// Asks before a shop is deleted; confirmed() deletes it.
ConfirmDialog {
    property string shopName
    property string shopId

    namePrefix: "shopDeleteDialog"
    iconName: "delete_outline"
    title: qsTr("delete_shop_title")
    message: I18n.trArgs("delete_shop_desc", {
        "name": shopName
    })
    declineText: qsTr("cancel")
    confirmText: qsTr("delete")
    confirmColor: Theme.onDangerContainer
    iconColor: Theme.onDangerContainer
}
