import QtQuick
import app.core
import app.features.stock_transfer

// The status filter of a transfer list: one chip a status in a row that scrolls sideways. The
// chosen chip is filled with the brand colour and carries a check mark; choosing it again does
// nothing.
FilterChipRow {
    id: chips

    required property StockTransferListingCubit listing

    // options: [{value, label}]: value is a status name, "" (named "all") for all.
    objectName: "transferStatusChips"
    scrolls: true
    checkMark: true
    chipTextColor: Theme.textPrimary
    chipWeight: 500
    selectedChipWeight: 700
    current: chips.listing.statusFilter
    optionName: "transferStatusChip_"
    onChosen: value => chips.listing.filterByStatus(value)
}
