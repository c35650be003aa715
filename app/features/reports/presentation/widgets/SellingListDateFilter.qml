pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The selling list's date presets as a sideways row of chips; "Custom" asks for a range of
// days instead of choosing at once.
Flickable {
    id: filter

    required property string selected
    readonly property var presets: [
        {
            "preset": "allTime",
            "key": "filter_all_time"
        },
        {
            "preset": "today",
            "key": "filter_today"
        },
        {
            "preset": "yesterday",
            "key": "filter_yesterday"
        },
        {
            "preset": "thisWeek",
            "key": "filter_this_week"
        },
        {
            "preset": "thisMonth",
            "key": "filter_this_month"
        },
        {
            "preset": "lastMonth",
            "key": "filter_last_month"
        },
        {
            "preset": "thisYear",
            "key": "filter_this_year"
        },
        {
            "preset": "custom",
            "key": "filter_custom"
        }
    ]

    signal presetChosen(string preset)
    signal customRequested

    objectName: "sellingDateFilter"
    height: 36
    contentWidth: chips.width
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips

        spacing: 8

        Repeater {
            model: filter.presets

            Rectangle {
                id: chip

                required property var modelData
                readonly property bool current: filter.selected === modelData.preset

                objectName: "sellingPreset_" + modelData.preset
                width: label.implicitWidth + 28
                height: 36
                radius: 18
                color: current ? Theme.withAlpha(Theme.primary, 0.12) : Theme.surface
                border.width: current ? 1.5 : 1
                border.color: current ? Theme.primary : Theme.border

                Behavior on color {
                    ColorAnimation {
                        duration: 180
                    }
                }

                Text {
                    id: label

                    anchors.centerIn: parent
                    text: I18n.tr(chip.modelData.key)
                    font: Theme.font(13, chip.current ? 700 : 500)
                    color: chip.current ? Theme.primary : Theme.textSecondary
                }
                TapHandler {
                    onTapped: {
                        if (chip.modelData.preset === "custom")
                            filter.customRequested();
                        else
                            filter.presetChosen(chip.modelData.preset);
                    }
                }
            }
        }
    }
}
