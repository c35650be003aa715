pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.receipt_settings

// One row per receipt template, its icon tinted with the template's colour.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit
    readonly property receiptSettingsView settings: cubit.settings

    iconName: "dashboard_customize"
    title: I18n.tr("receipt_template")

    Repeater {
        model: card.cubit.templateOptions

        delegate: ReceiptSettingsRadioTile {
            required property string templateId
            required property string templateIcon
            required property color templateColor

            objectName: "receiptTemplate_" + templateId
            width: card.width - (card.framed ? 32 : 0)
            iconName: templateIcon
            iconTint: templateColor
            label: I18n.tr("receipt_template_" + templateId)
            description: I18n.tr("receipt_template_" + templateId + "_desc")
            selected: card.settings.selectedTemplate === templateId
            onTapped: card.cubit.updateTemplate(templateId)
        }
    }
}
