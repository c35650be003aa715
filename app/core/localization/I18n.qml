pragma Singleton
import QtQuick
import QtQuick.Controls.Basic
import app.core

// Texts of the text table, in the language the application shows:
// - qsTr("key") for a plain text written in the view (the usual way);
// - I18n.tr(key) for a key held in a property (a state holder's error key, for example);
// - I18n.trArgs(key, {count: "3", total: "5"}) for a text with placeholders, filled in the
//   object's order; format numbers before passing them;
// - I18n.countText(n, oneKey, manyKey) for a count ("1 item", "3 items").
// Bindings that use any of them show the new texts as soon as the language changes.
QtObject {
    id: i18n

    // "en" or "hi".
    readonly property string currentLanguageCode: TextTable.languageCode

    // An empty key gives "", a key the table lacks the generic error text.
    function tr(key: string): string {
        return TextTable.tr(key, i18n.currentLanguageCode);
    }

    // A key the table lacks gives the key itself, with its placeholders filled.
    function trArgs(key: string, values: var): string {
        return TextTable.trArgs(key, values, i18n.currentLanguageCode);
    }

    // A count of things in words: `oneKey` for exactly one ("1 item"), else `manyKey` with
    // the count filled in ("3 items").
    function countText(count: int, oneKey: string, manyKey: string): string {
        return TextTable.countText(count, oneKey, manyKey, i18n.currentLanguageCode);
    }

    // A chart's axis label: "Mon" ... "Sun" and "Jan" ... "Dec" in the current language, any
    // other label as it came.
    function chartLabel(label: string): string {
        return TextTable.chartLabel(label, i18n.currentLanguageCode);
    }

    function chartLabels(labels: var): var {
        return TextTable.chartLabels(labels, i18n.currentLanguageCode);
    }

    // Letter spacing for a text in the current language: none in Hindi, whose joined letters
    // it would break apart.
    function letterSpacing(spacing: real): real {
        return i18n.currentLanguageCode === "hi" ? 0 : spacing;
    }

    function setLanguage(code: string) {
        TextTable.setLanguage(code);
    }

    function toggleLanguage() {
        TextTable.toggleLanguage();
    }

    // Opens the language picker over the window of `item`. The sheet emits closed() when it is
    // gone and destroys itself.
    function showLanguagePicker(item: Item): Popup {
        // Made on demand: the sheet's type is not a dependency of this singleton.
        const sheet = Qt.createComponent("LanguagePickerSheet.qml").createObject(item) as Popup;
        sheet.closed.connect(sheet.destroy);
        sheet.open();
        return sheet;
    }
}
