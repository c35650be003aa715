pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The help page while its first load runs: the header (always with the back button) over grey
// shapes in the places of the banner, the contact cards, the questions and the resources. It
// does not scroll.
SharedShimmerScope {
    id: skeleton

    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property real sideMargin: Responsive.responsiveValue(windowWidth, 16, 32, 24)

    signal backClicked

    clip: true

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    HelpPageHeader {
        id: header

        width: parent.width
        height: 120 * Responsive.scale(skeleton.windowWidth)
        title: qsTr("nav_help")
        subtitle: qsTr("help_subtitle")
        iconName: "help"
        showBackButton: true
        onBackClicked: skeleton.backClicked()
    }

    Column {
        x: skeleton.sideMargin
        y: header.height + 16
        width: parent.width - 2 * skeleton.sideMargin
        spacing: 12

        HelpCard {
            width: parent.width
            height: 68

            HelpSkeletonRow {
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                boxSize: 40
                firstBar: 200
                secondBar: 120
                chevron: false
            }
        }

        Repeater {
            model: 2

            HelpCard {
                width: parent.width
                height: 72

                HelpSkeletonRow {
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        SweepShimmerBlock {
            radius: 8
            highlightShare: 0.6
            width: 100
            height: 16
        }

        HelpCard {
            width: parent.width
            height: faqRows.height

            Column {
                id: faqRows

                width: parent.width

                Repeater {
                    model: 3

                    Item {
                        required property int index

                        width: faqRows.width
                        height: 56

                        SweepShimmerBlock {
                            radius: 8
                            highlightShare: 0.6
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 28 - 34
                            height: 14
                        }

                        AppIcon {
                            anchors.right: parent.right
                            anchors.rightMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            name: "expand_more"
                            size: 20
                            color: Theme.skeleton
                        }

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            visible: parent.index < 2
                            color: Theme.divider
                        }
                    }
                }
            }
        }

        SweepShimmerBlock {
            radius: 8
            highlightShare: 0.6
            width: 100
            height: 16
        }

        HelpCard {
            width: parent.width
            height: resourceRows.height

            Column {
                id: resourceRows

                width: parent.width

                Repeater {
                    model: 3

                    HelpSkeletonRow {
                        required property int index

                        width: resourceRows.width
                        boxSize: 40
                        firstBar: 140
                        secondBar: 180

                        Rectangle {
                            anchors.bottom: parent.bottom
                            x: 66
                            width: parent.width - x
                            height: 1
                            visible: parent.index < 2
                            color: Theme.divider
                        }
                    }
                }
            }
        }
    }
}
