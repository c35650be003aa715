import QtQuick
import app.core

// The order details' shape while the order loads: the hero card, then the supplier, lines and
// timeline beside the money summary (3 to 2) on wide windows, stacked on compact ones.
SharedShimmerScope {
    id: skeleton

    property bool wide: true

    implicitHeight: body.implicitHeight

    Column {
        id: body

        width: parent.width
        spacing: 16

        Rectangle {
            width: parent.width
            height: 176
            radius: 18
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            Column {
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                SharedShimmerBox {
                    width: 90
                    height: 12
                    radius: 4
                }
                SharedShimmerBox {
                    width: 170
                    height: 28
                    radius: 6
                }
                SharedShimmerBox {
                    width: parent.width
                    height: 56
                    radius: 12
                }
                Row {
                    spacing: 8

                    Repeater {
                        model: 3

                        SharedShimmerBox {
                            width: 96
                            height: 24
                            radius: 12
                        }
                    }
                }
            }
        }
        Grid {
            width: parent.width
            columns: skeleton.wide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            Column {
                width: skeleton.wide ? (body.width - 16) * 0.6 : body.width
                spacing: 16

                Repeater {
                    model: [88, 200, 120]

                    SharedShimmerBox {
                        required property int modelData

                        width: parent.width
                        height: modelData
                        radius: 16
                    }
                }
            }
            SharedShimmerBox {
                width: skeleton.wide ? (body.width - 16) * 0.4 : body.width
                height: 160
                radius: 16
            }
        }
    }
}
