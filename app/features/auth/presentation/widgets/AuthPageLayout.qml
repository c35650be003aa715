import QtQuick
import app

// The frame of every signed-out screen over the backdrop. Compact (below 600 wide): one
// scrolling column with the logo heading above the form. Wide: the brand panel on the left
// (5 : 6 of the width on medium windows, 6 : 5 on expanded ones) and, on the right, the form
// card (at most 440 / 480 wide) with a left-aligned heading. `form` builds the blocks below the
// heading; it is built anew when the layout swaps, so screens keep their input in their own
// properties.
ThemedScreen {
    id: layout

    property string title
    property string subtitle
    property Component form
    readonly property bool wide: Responsive.isWide(width)
    readonly property bool expanded: Responsive.isExpanded(width)
    readonly property real scale_: Responsive.scale(width)

    AuthBackground {
        anchors.fill: parent
        isWide: layout.wide

        Loader {
            anchors.fill: parent
            sourceComponent: layout.wide ? wideLayout : compactLayout
        }
    }

    // qmllint disable unqualified
    Component {
        id: compactLayout

        Flickable {
            objectName: "authScroll"
            contentWidth: width
            contentHeight: compactColumn.height + 56
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: compactColumn

                x: 24
                y: 32
                width: parent.width - 48
                spacing: 24

                AuthFadeSlide {
                    width: parent.width
                    index: 0

                    AuthLogoSection {
                        width: parent.width
                        title: layout.title
                        subtitle: layout.subtitle
                    }
                }

                Loader {
                    width: parent.width
                    sourceComponent: layout.form
                }
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: wideLayout

        Row {
            readonly property real brandShare: layout.expanded ? 6 / 11 : 5 / 11

            AuthBrandPanel {
                width: parent.width * parent.brandShare
                height: parent.height
            }

            Flickable {
                id: side

                readonly property real padX: layout.expanded ? 48 : 32

                width: parent.width - parent.width * parent.brandShare
                height: parent.height
                contentWidth: width
                contentHeight: Math.max(height, card.height + 48)
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                AuthFormCard {
                    id: card

                    width: Math.min(layout.expanded ? 480 : 440, side.width - 2 * side.padX)
                    x: (side.width - width) / 2
                    y: Math.max(24, (side.height - height) / 2)

                    Column {
                        width: parent.width

                        AuthFadeSlide {
                            width: parent.width
                            index: 0

                            AuthWideHeader {
                                width: parent.width
                                title: layout.title
                                subtitle: layout.subtitle
                            }
                        }

                        Loader {
                            width: parent.width
                            sourceComponent: layout.form
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
