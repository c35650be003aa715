import QtQuick
import app.core

// A scrolling row of choice chips: `labels` in order, the one at `current` filled with the
// brand colour. A tap on a chip sends chosen with its index. Chips are named `namePrefix` + index.
FilterChipRow {
    id: chips

    required property var labels
    property string namePrefix: "deliveryChip_"

    scrolls: true
    options: chips.labels.map((label, index) => ({
                "value": index,
                "label": label
            }))
    optionName: chips.namePrefix
}
