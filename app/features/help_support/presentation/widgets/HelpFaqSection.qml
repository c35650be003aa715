pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The questions with their label, in one card; `items` is the state holder's FAQ list.
Column {
    id: section

    property KeyedListModel items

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
                    required property var model

                    objectName: "helpFaqTile_" + model.id
                    width: list.width
                    position: model.position
                    questionKey: model.questionKey
                    answerKey: model.answerKey
                    expanded: model.expanded
                    last: model.last
                    onClicked: section.toggled(model.id)
                }
            }
        }
    }
}
