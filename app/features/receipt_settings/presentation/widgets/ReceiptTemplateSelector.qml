pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.receipt_settings

// One row per receipt template, its icon tinted with the template's colour.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit
    // The working copy by field name (see ReceiptSettingsCubit.settings).
    readonly property var settings: cubit.settings

    iconName: "dashboard_customize"
    title: I18n.tr("receipt_template")

    Repeater {
        model: card.cubit.templateOptions

        delegate: ReceiptSettingsRadioTile {
            required property var modelData

            objectName: "receiptTemplate_" + modelData.id
            width: card.width - (card.framed ? 32 : 0)
            iconName: modelData.iconName
            iconTint: modelData.color
            label: I18n.tr("receipt_template_" + modelData.id)
            description: I18n.tr("receipt_template_" + modelData.id + "_desc")
            selected: card.settings.selectedTemplate === modelData.id
            onTapped: card.cubit.updateTemplate(modelData.id)
        }
    }
}
