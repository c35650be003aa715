pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The bottom sheet in which the user picks the language: a drag handle, the title and one row
// per language, each named in its own language, the current one marked. Choosing a row sets the
// language and closes the sheet. Open it with I18n.showLanguagePicker(item), or declare it and
// call open().
BottomSheet {
    id: sheet

    // The language when the sheet was made; the mark does not follow later changes.
    property string shownLanguageCode

    function choose(code: string) {
        TextTable.setLanguage(code);
        sheet.close();
    }

    objectName: "languagePickerSheet"
    maxWidth: parent ? parent.width : 360
    cornerRadius: 20
    spacing: 0
    handleGap: 16
    handleName: "languagePickerHandle"
    padding: 0
    topPadding: 12
    bottomPadding: 24
    Component.onCompleted: shownLanguageCode = TextTable.languageCode

    Text {
        objectName: "languagePickerTitle"
        x: 24
        width: sheet.availableWidth - 48
        text: qsTr("select_language")
        font: Theme.font(18, 800)
        color: Theme.textPrimary
        elide: Text.ElideRight
    }

    Item {
        width: 1
        height: 12
    }

    Repeater {
        model: TextTable.languageOptions

        delegate: Item {
            id: option

            required property string code
            required property string labelKey
            readonly property bool isCurrent: code === sheet.shownLanguageCode

            objectName: "languageOption_" + code
            width: sheet.availableWidth
            height: 56

            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                radius: 12
                color: optionTap.pressed ? Theme.surfaceMuted : "transparent"
            }

            Text {
                id: languageIcon

                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: "\ue894" // language
                font.family: Theme.iconFontFamily
                font.pixelSize: 24
                color: option.isCurrent ? Theme.brandIndigo : Theme.textSecondary
            }

            Text {
                objectName: "languageOptionName"
                anchors.left: languageIcon.right
                anchors.leftMargin: 16
                anchors.right: checkIcon.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: TextTable.get(option.labelKey, option.code)
                font: Theme.font(16, option.isCurrent ? 700 : 500)
                color: Theme.textPrimary
                elide: Text.ElideRight
            }

            Text {
                id: checkIcon

                objectName: "languageOptionCheck"
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                visible: option.isCurrent
                text: "\ue86c" // check_circle
                font.family: Theme.iconFontFamily
                font.pixelSize: 22
                color: Theme.brandIndigo
            }

            TapHandler {
                id: optionTap

                onTapped: sheet.choose(option.code)
            }
        }
    }
}
