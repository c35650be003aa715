import QtQuick
import QtQuick.Controls
import app

// The header line (no limit) and the footer text (up to 120 characters, three lines, with a
// counter). Typing sends every change; a new message from the state holder (reset, reload,
// save) replaces a field's text only when it differs from what the field shows.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit
    // The working copy by field name (see ReceiptSettingsCubit.settings).
    readonly property var settings: cubit.settings
    property bool showHeader: true
    property bool showFooter: true
    readonly property real innerWidth: width - (framed ? 32 : 0)
    readonly property string headerMessage: settings.headerMessage ?? ""
    readonly property string footerMessage: settings.footerMessage ?? ""
    readonly property int footerLimit: 120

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
            if (text.length > card.footerLimit) {
                text = text.slice(0, card.footerLimit);
                cursorPosition = text.length;
            }
            if (activeFocus && text !== card.footerMessage)
                card.cubit.updateFooterMessage(text);
        }

        background: Rectangle {
            radius: 14
            color: Theme.surface
            border.width: footerField.activeFocus ? 2 : 1
            border.color: footerField.activeFocus ? Theme.brandIndigo : Theme.borderSubtle
        }
    }
    Text {
        visible: card.showFooter
        width: card.innerWidth
        horizontalAlignment: Text.AlignRight
        text: footerField.text.length + "/" + card.footerLimit
        font: Theme.font(11)
        color: Theme.textSecondary
    }
}
