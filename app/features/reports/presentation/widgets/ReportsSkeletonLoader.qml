pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The report while its figures load: four card placeholders (2 columns on compact windows),
// then a chart placeholder and list placeholders, side by side (3 : 2) on expanded windows.
SharedShimmerScope {
    id: skeleton

    property bool compactWindow: false
    property bool expandedWindow: false
    readonly property real gap: compactWindow ? 12 : 16

    implicitHeight: blocks.implicitHeight

    component ListPlaceholder: Column {
        id: placeholder

        property int rows: 3

        spacing: 12

        SharedShimmerBox {
            width: 160
            height: 16
            radius: 6
        }
        SharedShimmerBox {
            width: 110
            height: 12
            radius: 6
        }
        Repeater {
            model: placeholder.rows

            Row {
                spacing: 12

                SharedShimmerBox {
                    width: 40
                    height: 40
                    radius: 12
                }
                Column {
                    spacing: 8

                    SharedShimmerBox {
                        width: placeholder.width - 52
                        height: 12
                        radius: 6
                    }
                    SharedShimmerBox {
                        width: (placeholder.width - 52) / 2
                        height: 10
                        radius: 5
                    }
                }
            }
        }
    }
    component ChartPlaceholder: Column {
        id: chartPlaceholder

        spacing: 12

        SharedShimmerBox {
            width: 140
            height: 16
            radius: 6
        }
        SharedShimmerBox {
            width: 100
            height: 22
            radius: 6
        }
        Row {
            width: chartPlaceholder.width
            height: 80
            spacing: (width - 7 * 24) / 6

            Repeater {
                model: [0.4, 0.65, 0.5, 0.85, 0.6, 0.75, 0.55]

                SharedShimmerBox {
                    required property real modelData

                    y: 80 * (1 - modelData)
                    width: 24
                    height: 80 * modelData
                    radius: 8
                }
            }
        }
    }

    Column {
        id: blocks

        objectName: "reportsSkeleton"
        width: parent.width
        spacing: skeleton.gap

        SharedShimmerBox {
            width: 120
            height: 14
            radius: 6
        }
        Grid {
            width: parent.width
            columns: skeleton.compactWindow ? 2 : 4
            spacing: skeleton.gap

            Repeater {
                model: 4

                SharedShimmerBox {
                    width: (blocks.width - (skeleton.compactWindow ? 1 : 3) * skeleton.gap) / (skeleton.compactWindow ? 2 : 4)
                    height: 148
                    radius: 20
                }
            }
        }
        SharedShimmerBox {
            width: 160
            height: 14
            radius: 6
        }
        Grid {
            width: parent.width
            columns: skeleton.expandedWindow ? 2 : 1
            spacing: skeleton.gap

            Column {
                width: skeleton.expandedWindow ? (blocks.width - skeleton.gap) * 0.6 : blocks.width
                spacing: skeleton.gap

                ChartPlaceholder {
                    width: parent.width
                }
                SharedShimmerBox {
                    width: parent.width
                    height: skeleton.expandedWindow ? 140 : 0
                    visible: skeleton.expandedWindow
                    radius: 20
                }
            }
            Column {
                width: skeleton.expandedWindow ? (blocks.width - skeleton.gap) * 0.4 : blocks.width
                spacing: skeleton.gap

                ListPlaceholder {
                    width: parent.width
                    rows: 3
                }
                ListPlaceholder {
                    width: parent.width
                    rows: 4
                }
            }
        }
    }
}
