pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A list's filter, one choice per entry of `options` ({value, key}: the filter's value and the
// key of its text, or {value, label} with the text itself; `name` names the choice instead of
// its value). A tap sends chosen(value); the list applies it. Choices are named `optionName` +
// name or value for tests.
// As equal segments in one 44-high row, the `current` one raised on a card: `bordered` draws the
// row's outline, `selectedTextColor` is the raised segment's text. With `scrolls`, as chips sized
// to their texts in a 40-high row that scrolls sideways, the current one filled with
// `selectedChipColor` (the brand colour): `checkMark` puts a check before its text,
// `chipTextColor`, `chipWeight` and `selectedChipWeight` set the texts. The chips' `options`
// may also be a list model whose rows have those roles.
Item {
    id: row

    required property var options
    required property var current
    required property string optionName
    property bool bordered: false
    property color selectedTextColor: Theme.primary
    property bool scrolls: false
    property bool checkMark: false
    property color selectedChipColor: Theme.primary
    property color chipTextColor: Theme.textSecondary
    property int chipWeight: 600
    property int selectedChipWeight: 600

    signal chosen(var value)

    function textOf(option) {
        return option.label ?? I18n.tr(option.key);
    }
    function nameOf(option) {
        return row.optionName + (option.name ?? option.value);
    }

    implicitHeight: scrolls ? 40 : 44

    Rectangle {
        anchors.fill: parent
        visible: !row.scrolls
        radius: 12
        color: Theme.surfaceMuted
        border.width: row.bordered ? 1 : 0
        border.color: Theme.borderSubtle

        Row {
            anchors.fill: parent
            anchors.margins: 4

            Repeater {
                model: row.scrolls ? [] : row.options

                Rectangle {
                    id: segment

                    required property var modelData
                    readonly property bool selected: row.current === modelData.value

                    objectName: row.nameOf(modelData)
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
                        text: row.textOf(segment.modelData)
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

    Flickable {
        anchors.fill: parent
        visible: row.scrolls
        contentWidth: chips.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chips

            height: parent.height
            spacing: 8

            Repeater {
                model: row.scrolls ? row.options : []

                Rectangle {
                    id: chip

                    // A list's entry, or the row of a model (its roles).
                    required property var model
                    readonly property var option: model.modelData ?? model
                    readonly property bool selected: row.current === option.value

                    objectName: row.nameOf(option)
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipContent.implicitWidth + 28
                    height: 36
                    radius: 18
                    color: chip.selected ? row.selectedChipColor : Theme.card
                    border.width: chip.selected ? 0 : 1
                    border.color: Theme.border

                    Behavior on color {
                        ColorAnimation {
                            duration: 200
                        }
                    }

                    Row {
                        id: chipContent

                        anchors.centerIn: parent
                        spacing: 4

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.checkMark && chip.selected
                            name: "check"
                            size: 16
                            color: Theme.onPrimary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.textOf(chip.option)
                            font: Theme.font(13, chip.selected ? row.selectedChipWeight : row.chipWeight)
                            color: chip.selected ? Theme.onPrimary : row.chipTextColor
                        }
                    }
                    TapHandler {
                        onTapped: row.chosen(chip.option.value)
                    }
                }
            }
        }
    }
}
