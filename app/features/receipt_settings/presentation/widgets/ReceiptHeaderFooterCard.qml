import QtQuick
import QtQuick.Controls
import app.core
import app.features.receipt_settings

// The header line (no limit) and the footer text (up to the state holder's limit, with a
// counter). A longer footer (typed, pasted or stored) is kept whole and told to be shortened; it
// is never cut. Typing sends every change; a new message from the state holder (reset, reload,
// save) replaces a field's text only when it differs from what the field shows.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit
    readonly property receiptSettingsView settings: cubit.settings
    property bool showHeader: true
    property bool showFooter: true
    readonly property real innerWidth: width - (framed ? 32 : 0)
    readonly property string headerMessage: settings.headerMessage
    readonly property string footerMessage: settings.footerMessage
    readonly property int footerLimit: cubit.footerLimit

    iconName: "edit"
    title: I18n.tr("receipt_header_footer")
    onHeaderMessageChanged: {
        if (headerField.text !== headerMessage)
            headerField.text = headerMessage;
    }
    onFooterMessageChanged: {
        if (footerField.text !== footerMessage)
            footerField.text = footerMessage;
    }

    AppText {
        visible: card.showHeader
        textStyle: "labelLarge"
        text: I18n.tr("receipt_header_message")
    }
    AppTextField {
        id: headerField

        objectName: "receiptHeaderField"
        visible: card.showHeader
        width: card.innerWidth
        placeholderText: I18n.tr("receipt_header_hint")
        text: card.headerMessage
        onTextEdited: card.cubit.updateHeaderMessage(text)
    }

    AppText {
        visible: card.showFooter
        textStyle: "labelLarge"
        text: I18n.tr("receipt_footer_message")
    }
    TextArea {
        id: footerField

        objectName: "receiptFooterField"
        visible: card.showFooter
        width: card.innerWidth
        height: Math.max(implicitHeight, 84)
        wrapMode: TextEdit.Wrap
        placeholderText: I18n.tr("receipt_footer_hint")
        placeholderTextColor: Theme.textTertiary
        color: Theme.textPrimary
        font: Theme.font(15)
        leftPadding: 16
        rightPadding: 16
        topPadding: 12
        bottomPadding: 12
        text: card.footerMessage
        onTextChanged: {
            if (activeFocus && text !== card.footerMessage)
                card.cubit.updateFooterMessage(text);
        }

        background: Rectangle {
            radius: 14
            color: Theme.surface
            border.width: footerField.activeFocus || card.cubit.footerTooLong ? 2 : 1
            border.color: card.cubit.footerTooLong ? Theme.error : footerField.activeFocus ? Theme.brandIndigo : Theme.borderSubtle
        }
    }
    Text {
        objectName: "receiptFooterCounter"
        visible: card.showFooter
        width: card.innerWidth
        horizontalAlignment: Text.AlignRight
        text: footerField.text.length + "/" + card.footerLimit
        font: Theme.font(11)
        color: card.cubit.footerTooLong ? Theme.error : Theme.textSecondary
    }
    Text {
        objectName: "receiptFooterTooLong"
        visible: card.showFooter && card.cubit.footerTooLong
        width: card.innerWidth
        text: I18n.trArgs("receipt_footer_too_long", {
            "count": card.footerLimit
        })
        font: Theme.font(12, 500)
        color: Theme.error
        wrapMode: Text.Wrap
    }
}
