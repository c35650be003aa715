pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A list's filter as equal segments in one 44-high row: one segment per entry of `options`
// ({value, key}: the filter's value and the key of its text); the `current` one is raised on a
// card. A tap sends chosen(value); the list applies it. Segments are named `optionName` + value
// for tests. `bordered` draws the row's outline; `selectedTextColor` is the raised segment's text.
Rectangle {
    id: row

    required property var options
    required property var current
    required property string optionName
    property bool bordered: false
    property color selectedTextColor: Theme.primary

    signal chosen(var value)

    height: 44
    radius: 12
    color: Theme.surfaceMuted
    border.width: bordered ? 1 : 0
    border.color: Theme.borderSubtle

    Row {
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: row.options

            Rectangle {
                id: segment

                required property var modelData
                readonly property bool selected: row.current === modelData.value

                objectName: row.optionName + modelData.value
                width: parent.width / row.options.length
                height: parent.height
                radius: 9
                color: segment.selected ? Theme.card : "transparent"

                Behavior on color {
                    ColorAnimation {
                        duration: 180
                    }
                }

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    text: I18n.tr(segment.modelData.key)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font: Theme.font(13, segment.selected ? 700 : 500)
                    color: segment.selected ? row.selectedTextColor : Theme.textSecondary
                }
                TapHandler {
                    onTapped: row.chosen(segment.modelData.value)
                }
            }
        }
    }
}
