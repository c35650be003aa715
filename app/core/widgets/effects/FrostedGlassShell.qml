import QtQuick
import Qt5Compat.GraphicalEffects
import app.core

// The frosted background of a bottom bar, with the bar's content on top. blurSource is the item
// the bar floats over (not containing the bar): where the renderer runs shader effects, what
// lies behind the bar is blurred; elsewhere the bar is backed by a nearly opaque surface instead.
// Presses on the bar stay with the bar.
Item {
    id: shell

    default property alias content: body.data
    property Item blurSource: null
    readonly property bool effectsEnabled: GraphicsInfo.api !== GraphicsInfo.Unknown && GraphicsInfo.api !== GraphicsInfo.Software
    readonly property bool blurred: effectsEnabled && blurSource !== null

    SoftShadow {
        anchors.fill: parent
        color: Theme.withAlpha(Theme.scrim, Theme.isDark ? 0.38 : 0.12)
        offsetY: -14
        blur: 36
        spread: -8
    }
    SoftShadow {
        anchors.fill: parent
        color: Theme.withAlpha(Theme.scrim, Theme.isDark ? 0.20 : 0.07)
        offsetY: -4
        blur: 10
    }

    Item {
        anchors.fill: parent
        clip: true

        Loader {
            anchors.fill: parent
            active: shell.blurred

            // qmllint disable unqualified
            sourceComponent: Item {
                // The patch behind the bar is an item of this tree, not an object held only by
                // the blur's property: the window lets go of such an object's source only after
                // it is gone itself, and the focus clean-up of the closing window then reaches
                // into a page it no longer owns.
                ShaderEffectSource {
                    id: behind

                    anchors.fill: parent
                    visible: false
                    sourceItem: shell.blurSource
                    sourceRect: {
                        const page = shell.blurSource;
                        if (!page)
                            return Qt.rect(0, 0, 0, 0);
                        // mapToItem() is no binding dependency: read the geometry that moves the
                        // bar over the page, so the blurred patch follows a resized window.
                        const bar = shell.parent;
                        void [shell.x, shell.y, shell.width, shell.height, page.x, page.y, page.width, page.height];
                        void (bar ? [bar.x, bar.y, bar.width, bar.height] : []);
                        return shell.mapToItem(page, 0, 0, shell.width, shell.height);
                    }
                    live: true
                }
                FastBlur {
                    anchors.fill: parent
                    radius: 64
                    source: behind
                }
            }
            // qmllint enable unqualified
        }

        Rectangle {
            anchors.fill: parent
            visible: !shell.blurred
            color: Theme.withAlpha(Theme.surface, 0.94)
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Theme.withAlpha(Theme.onPrimary, Theme.isDark ? 0.12 : 0.38)
            }
            GradientStop {
                position: 1
                color: Theme.withAlpha(Theme.onPrimary, Theme.isDark ? 0.04 : 0.18)
            }
        }
    }

    Rectangle {
        width: parent.width
        height: 1.5
        color: Theme.withAlpha(Theme.onPrimary, Theme.isDark ? 0.38 : 0.88)
    }

    Rectangle {
        y: 1.5
        width: parent.width
        height: 12
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Theme.withAlpha(Theme.onPrimary, Theme.isDark ? 0.14 : 0.40)
            }
            GradientStop {
                position: 1
                color: Theme.withAlpha(Theme.onPrimary, 0)
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: Theme.withAlpha(Theme.scrim, Theme.isDark ? 0.10 : 0.04)
    }

    Item {
        id: body

        anchors.fill: parent
    }

    // A press on the bar is the bar's alone, never the card's under the translucent bar.
    TapShield {}
}
