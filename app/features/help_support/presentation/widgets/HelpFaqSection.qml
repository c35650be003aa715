pragma ComponentBehavior: Bound
import QtQuick
import app

// The questions with their label, in one card; `items` are the state holder's FAQ maps.
Column {
    id: section

    property var items: []

    signal toggled(string id)

    spacing: 12

    HelpSectionLabel {
        width: parent.width
        label: qsTr("help_faq_section")
    }

    HelpCard {
        width: parent.width
        height: Math.max(16, list.height)
        clip: true

        Column {
            id: list

            width: parent.width

            Repeater {
                model: section.items

                HelpFaqTile {
                    required property var modelData

                    objectName: "helpFaqTile_" + modelData.id
                    width: list.width
                    position: modelData.position
                    questionKey: modelData.questionKey
                    answerKey: modelData.answerKey
                    expanded: modelData.expanded
                    last: modelData.last
                    onClicked: section.toggled(modelData.id)
                }
            }
        }
    }
}
