import QtQuick
import app.core

// The frame of every signed-out screen, of the PIN gate and of the PIN reset over the backdrop.
// Compact (below 600 wide): one scrolling column with the logo heading (when there is a `title`)
// above the form, the form inside a card when `cardOnCompact`. Wide: the brand panel on the left
// (5 : 6 of the width on medium windows, 6 : 5 on expanded ones) and, on the right, the form card
// (at most `cardWidth` wide) with a left-aligned heading. `form` builds the blocks below the
// heading; it is built anew when the layout swaps, so screens keep their input in their own
// properties.
ThemedScreen {
    id: layout

    property string title
    property string subtitle
    property Component form
    property bool cardOnCompact: false
    // Whether the brand panel plays its entrance (the PIN gate shows it at rest).
    property bool animateBrand: true
    property real cardWidth: expanded ? 480 : 440
    // The space above the compact column.
    property real compactTop: 32
    readonly property bool hasHeading: title !== ""
    readonly property bool wide: Responsive.isWide(width)
    readonly property bool expanded: Responsive.isExpanded(width)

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
            contentHeight: compactColumn.height + layout.compactTop + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: compactColumn

                x: 24
                y: layout.compactTop
                width: parent.width - 48
                spacing: 24

                AuthFadeSlide {
                    width: parent.width
                    visible: layout.hasHeading
                    index: 0

                    AuthLogoSection {
                        width: parent.width
                        title: layout.title
                        subtitle: layout.subtitle
                    }
                }

                AuthFormCard {
                    visible: layout.cardOnCompact
                    width: parent.width

                    Loader {
                        width: parent.width
                        active: layout.cardOnCompact
                        sourceComponent: layout.form
                    }
                }

                Loader {
                    width: parent.width
                    visible: active
                    active: !layout.cardOnCompact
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
                animate: layout.animateBrand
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

                    width: Math.min(layout.cardWidth, side.width - 2 * side.padX)
                    x: (side.width - width) / 2
                    y: Math.max(24, (side.height - height) / 2)

                    Column {
                        width: parent.width

                        AuthFadeSlide {
                            width: parent.width
                            visible: layout.hasHeading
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
