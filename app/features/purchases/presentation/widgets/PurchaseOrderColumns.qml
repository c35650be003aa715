pragma Singleton
import QtQml

// The columns that the order table's header and rows share: six cells with width shares of
// 3, 2, 2, 2, 2, 2 between the row's side paddings.
QtObject {
    readonly property list<int> shares: [3, 2, 2, 2, 2, 2]
    readonly property int totalShares: 13
    readonly property int padding: 20
    readonly property int spacing: 12
    readonly property int radius: 16

    // The width of the cell of `column` in a row `rowWidth` wide.
    function cellWidth(column: int, rowWidth: real): real {
        const inner = rowWidth - 2 * padding - (shares.length - 1) * spacing;
        return inner * shares[column] / totalShares;
    }
}
