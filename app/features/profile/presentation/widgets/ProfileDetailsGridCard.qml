pragma ComponentBehavior: Bound
import QtQuick
import app.core

// One details card of the profile page: a header with the section's edit button, a divider,
// and the values as chips in columns that follow the card's width. chips: maps of "label"
// (a text key), "value", "icon", "fullWidth" and, optionally, "emptyText".
ProfileCard {
    id: card

    property var chips: []
    property string section
    property bool compactWindow: false
    property bool expandedWindow: false
    readonly property int columns: compactWindow ? (innerWidth >= 300 ? 2 : 1) : expandedWindow && innerWidth > 700 ? 3 : 2
    readonly property real chipWidth: Math.floor((innerWidth - 12 * (columns - 1)) / columns)

    signal editClicked

    objectName: "profileDetailsCard_" + section

    headerEnd: AppButton {
        objectName: "profileEdit_" + card.section
        variant: "text"
        iconName: "edit"
        text: qsTr("edit_section")
        leftPadding: 10
        rightPadding: 10
        topPadding: 6
        bottomPadding: 6
        onClicked: card.editClicked()
    }

    Rectangle {
        width: card.innerWidth
        height: 1
        color: Theme.divider
    }
    Item {
        width: 1
        height: 4
    }
    Flow {
        width: card.innerWidth
        spacing: 12

        Repeater {
            model: card.chips

            delegate: Rectangle {
                id: chip

                required property var modelData
                readonly property bool wide: chip.modelData.fullWidth || card.columns === 1
                readonly property string shownValue: String(chip.modelData.value) !== "" ? chip.modelData.value : (chip.modelData.emptyText ?? qsTr("profile_not_available"))

                objectName: "profileChip_" + chip.modelData.label
                width: wide ? card.innerWidth : card.chipWidth
                height: chipColumn.height + 20
                radius: 12
                color: Theme.surfaceMuted

                Column {
                    id: chipColumn

                    x: 12
                    y: 10
                    width: chip.width - 24
                    spacing: 4

                    Row {
                        spacing: 6

                        AppIcon {
                            name: chip.modelData.icon
                            size: 14
                            color: Theme.textTertiary
                        }
                        Text {
                            width: chipColumn.width - 20
                            text: I18n.tr(chip.modelData.label).toUpperCase()
                            font: Theme.font(11, 600, I18n.letterSpacing(0.4))
                            color: Theme.textTertiary
                            elide: Text.ElideRight
                        }
                    }
                    Text {
                        objectName: "profileChipValue"
                        width: chipColumn.width
                        text: chip.shownValue
                        font: Theme.font(14, 600)
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                        maximumLineCount: chip.modelData.fullWidth ? 4 : 2
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }
}
