import QtQuick
import app

// The frame of the PIN gate and the PIN reset over the sign-in backdrop. Compact windows: one
// scrolling column (the form inside a card when `cardOnCompact`). Wider windows: the brand panel
// on the left (5 : 6 of the width on medium windows, 6 : 5 on expanded ones) and the form in a
// card of at most 420 / 460 centred on the right. `form` is built anew when the layout swaps.
ThemedScreen {
    id: layout

    property Component form
    property bool cardOnCompact: false
    // Whether the brand panel plays its entrance (the PIN gate shows it at rest).
    property bool animateBrand: true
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
            id: scroll

            contentWidth: width
            contentHeight: compactBody.height + 8 + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Item {
                id: compactBody

                x: 24
                y: 8
                width: scroll.width - 48
                height: layout.cardOnCompact ? compactCard.height : compactForm.height

                AuthFormCard {
                    id: compactCard

                    visible: layout.cardOnCompact
                    width: parent.width

                    Loader {
                        width: parent.width
                        active: layout.cardOnCompact
                        sourceComponent: layout.form
                    }
                }

                Loader {
                    id: compactForm

                    width: parent.width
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
                objectName: "appPinBrandPanel"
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

                    width: Math.min(layout.expanded ? 460 : 420, side.width - 2 * side.padX)
                    x: (side.width - width) / 2
                    y: Math.max(24, (side.height - height) / 2)

                    Loader {
                        width: parent.width
                        sourceComponent: layout.form
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
