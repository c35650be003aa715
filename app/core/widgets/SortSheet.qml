pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A list's sort orders in a sheet titled "Sort by" (unless given another `title`): `note`, when
// there is one, then one 48-high row per entry of `options` ({sort, key}: the order's name and
// the key of its text, or {sort, label} with the text itself), the `current` one bold in the
// brand colour with a check. A tap sends chosen(sort) and closes the sheet; the list applies it.
// Rows are named `optionName` + sort and the note `noteName` for tests.
BottomSheet {
    id: sheet

    required property var options
    required property string current
    required property string optionName
    property string note
    property string noteName

    signal chosen(string sort)

    title: qsTr("sort_by")
    iconName: "sort"
    spacing: 0

    Text {
        objectName: sheet.noteName
        width: sheet.availableWidth
        visible: sheet.note !== ""
        text: sheet.note
        font: Theme.font(13)
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        topPadding: 8
        bottomPadding: 8
    }
    Repeater {
        model: sheet.options

        Item {
            id: option

            required property var modelData
            readonly property bool selected: sheet.current === modelData.sort

            objectName: sheet.optionName + modelData.sort
            width: sheet.availableWidth
            height: 48

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: option.modelData.label ?? I18n.tr(option.modelData.key)
                font: Theme.font(15, option.selected ? 700 : 400)
                color: option.selected ? Theme.primary : Theme.textPrimary
            }
            AppIcon {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: option.selected
                name: "check"
                size: 20
                color: Theme.primary
            }
            TapHandler {
                onTapped: {
                    sheet.chosen(option.modelData.sort);
                    sheet.close();
                }
            }
        }
    }
}
