pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The edit form's placeholder while its shop loads: four label and input bars in a card.
Rectangle {
    height: bars.height + 40
    radius: 18
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: bars

        x: 20
        y: 20
        width: parent.width - 40
        spacing: 16

        Repeater {
            model: 4

            Column {
                width: bars.width
                spacing: 8

                SharedShimmerBox {
                    width: 120
                    height: 12
                    radius: 4
                }
                SharedShimmerBox {
                    width: parent.width
                    height: 48
                    radius: 12
                }
            }
        }
    }
}
