import QtQuick
import app.core

// The row of category filters, "All" first, that scrolls sideways, the chosen one in the
// videos' red. `chips` are the state holder's CategoryChipRow rows and `current` its chosen
// category's value ("" for all); choosing one emits its value.
FilterChipRow {
    id: row

    required property KeyedListModel chips

    options: row.chips
    optionName: "videoCategoryChip_"
    scrolls: true
    selectedChipColor: Theme.videoRed
    chipWeight: 500
    selectedChipWeight: 500
}
