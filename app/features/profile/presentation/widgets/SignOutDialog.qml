import app.core

// Asks before signing out. confirmed() only for "Sign Out"; Cancel, Escape and a press outside
// close it without signing out.
ConfirmDialog {
    objectName: "signOutDialog"
    namePrefix: "signOut"
    declineName: "signOutCancel"
    maxWidth: 400 * Responsive.scale(parent ? parent.width : 400)
    iconName: "logout"
    iconColor: Theme.primary
    confirmColor: Theme.brandIndigo
    title: qsTr("profile_sign_out_title")
    message: qsTr("profile_sign_out_message")
    declineText: qsTr("cancel")
    confirmText: qsTr("sec_sign_out")
}
