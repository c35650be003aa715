pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app

// The bottom sheet in which the user picks the language: a drag handle, the title and one row
// per language, each named in its own language, the current one marked. Choosing a row sets the
// language and closes the sheet. Open it with I18n.showLanguagePicker(item), or declare it and
// call open().
Popup {
    id: sheet

    // The language when the sheet was made; the mark does not follow later changes.
    property string shownLanguageCode

    function choose(code: string) {
        TextTable.setLanguage(code);
        sheet.close();
    }

    objectName: "languagePickerSheet"
    parent: T.Overlay.overlay
    modal: true
    width: parent ? parent.width : 360
    x: 0
    y: parent ? parent.height - height : 0
    padding: 0
    topPadding: 12
    bottomPadding: 24
    Component.onCompleted: shownLanguageCode = TextTable.languageCode

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Theme.card
        }

        // Square lower corners: the sheet stands on the window's bottom edge.
        Rectangle {
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            height: 20
            color: Theme.card
        }
    }

    contentItem: Column {
        spacing: 0

        Rectangle {
            objectName: "languagePickerHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 4
            radius: 2
            color: Theme.border
        }

        Item {
            width: 1
            height: 16
        }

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

                required property var modelData
                readonly property bool isCurrent: modelData.code === sheet.shownLanguageCode

                objectName: "languageOption_" + modelData.code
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
                    text: TextTable.get(option.modelData.labelKey, option.modelData.code)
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

                    onTapped: sheet.choose(option.modelData.code)
                }
            }
        }
    }
}
