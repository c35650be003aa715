pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A list screen's figures over its list: one row of three cards, each an icon in its accent, the
// figure and its label, compact on small windows. The screen fills in the cards' fixed parts and
// the figures apart: a figure that arrives changes a text, and the Repeater keeps its cards
// instead of making them anew. Its parts are named <namePrefix>Card_<n>, <namePrefix>Value_<n>
// and <namePrefix>Label_<n>.
Row {
    id: cards

    required property string namePrefix
    // {key, icon, accent} for each card: the label's text key, the icon's name, its colour.
    required property var items
    // The figures' texts, in the cards' order.
    required property var values
    property bool compact: true
    property real cardHeight: cards.compact ? 86 : 96
    // The lines a label may take before it is cut short.
    property int labelLines: 1

    spacing: cards.compact ? 8 : 12

    Repeater {
        model: cards.items

        Rectangle {
            id: item

            required property var modelData
            required property int index

            objectName: cards.namePrefix + "Card_" + index
            width: (cards.width - 2 * cards.spacing) / 3
            height: cards.cardHeight
            radius: 16
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            Column {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28
                spacing: 4

                AppIcon {
                    name: item.modelData.icon
                    size: cards.compact ? 18 : 22
                    color: item.modelData.accent
                }
                Text {
                    objectName: cards.namePrefix + "Value_" + item.index
                    width: parent.width
                    text: cards.values[item.index]
                    font: Theme.font(cards.compact ? 18 : 22, 800)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    objectName: cards.namePrefix + "Label_" + item.index
                    width: parent.width
                    text: I18n.tr(item.modelData.key)
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                    wrapMode: cards.labelLines > 1 ? Text.Wrap : Text.NoWrap
                    maximumLineCount: cards.labelLines
                    elide: Text.ElideRight
                }
            }
        }
    }
}
