import QtQuick
import app.core
import app.features.receipt_settings

// The shop's logo as the profile holds it (changed in the store profile, not here) and the
// switch that prints it.
Column {
    id: card

    required property ReceiptSettingsCubit cubit
    readonly property receiptSettingsView settings: cubit.settings
    readonly property string logoUrl: settings.storeLogoUrl

    spacing: 12

    Row {
        width: card.width
        spacing: 14

        ShopLogoImage {
            size: 56
            radius: 14
            logoUrl: card.logoUrl
            initials: card.settings.storeInitials
        }
        Column {
            width: card.width - 70
            spacing: 2

            Text {
                width: parent.width
                text: I18n.tr(card.logoUrl !== "" ? "shop_logo_uploaded" : "shop_logo_missing")
                font: Theme.font(14, 600)
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                text: I18n.tr("receipt_logo_manage_in_store")
                font: Theme.font(12)
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
            AppButton {
                objectName: "receiptManageLogo"
                variant: "text"
                leftPadding: 0
                text: I18n.tr("manage_store_logo")
                onClicked: Router.push("/profile/edit/store")
            }
        }
    }
    ReceiptSettingsToggleTile {
        objectName: "receiptBrandingLogo"
        width: card.width
        title: I18n.tr("receipt_store_logo")
        subtitle: I18n.tr("receipt_store_logo_sub")
        checked: card.settings.showStoreLogo
        onToggled: on => card.cubit.setFlag("showStoreLogo", on)
    }
}
