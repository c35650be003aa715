pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.stock_transfer

// The status filter of a transfer list: one chip a status in a row that scrolls sideways. The
// chosen chip is filled with the brand colour and carries a check mark; choosing it again does
// nothing.
ListView {
    id: chips

    required property StockTransferListingCubit listing
    // [{value, label}]: value is a status name, "" for all.
    required property var options

    objectName: "transferStatusChips"
    implicitHeight: 40
    orientation: ListView.Horizontal
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: chips.options

    delegate: Rectangle {
        id: chip

        required property var modelData
        readonly property bool selected: chips.listing.statusFilter === chip.modelData.value

        objectName: "transferStatusChip_" + (chip.modelData.value === "" ? "all" : chip.modelData.value)
        width: chipRow.implicitWidth + 28
        y: (chips.height - height) / 2
        height: 36
        radius: 18
        color: chip.selected ? Theme.primary : Theme.card
        border.width: chip.selected ? 0 : 1
        border.color: Theme.border

        Row {
            id: chipRow

            anchors.centerIn: parent
            spacing: 4

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.selected
                name: "check"
                size: 16
                color: Theme.onPrimary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.modelData.label
                font: Theme.font(13, chip.selected ? 700 : 500)
                color: chip.selected ? Theme.onPrimary : Theme.textPrimary
            }
        }
        TapHandler {
            onTapped: chips.listing.filterByStatus(chip.modelData.value)
        }
    }
}
