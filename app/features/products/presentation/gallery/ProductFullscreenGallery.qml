pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import app.core

// The pictures full screen on black: swipe between them, zoom one by pinch or wheel (0.8 to 4
// times) and pan it; a close button, and with several pictures a counter and thumbnails.
Popup {
    id: viewer

    property var images: []
    property int initialIndex: 0
    property int currentIndex: 0
    readonly property bool several: images.length > 1

    objectName: "productFullscreenGallery"
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: {
        viewer.currentIndex = viewer.initialIndex;
        pager.currentIndex = viewer.initialIndex;
        pager.positionViewAtIndex(viewer.initialIndex, ListView.Beginning);
    }

    background: Rectangle {
        color: Theme.scrim
    }

    contentItem: Item {
        ListView {
            id: pager

            objectName: "fullscreenPager"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 300
            boundsBehavior: Flickable.StopAtBounds
            model: viewer.images
            onCurrentIndexChanged: viewer.currentIndex = currentIndex

            delegate: Flickable {
                id: page

                required property string modelData

                width: pager.width
                height: pager.height
                contentWidth: Math.max(width, picture.width * picture.scale)
                contentHeight: Math.max(height, picture.height * picture.scale)
                interactive: picture.scale > 1
                clip: true

                GalleryImage {
                    id: picture

                    anchors.centerIn: parent
                    width: page.width
                    height: page.height
                    url: page.modelData
                    fillMode: Image.PreserveAspectFit
                    failIconSize: 64
                    iconColor: Theme.withAlpha(Theme.onPrimary, 0.6)
                    transformOrigin: Item.Center

                    Behavior on scale {
                        NumberAnimation {
                            duration: 120
                            easing.type: Easing.OutCubic
                        }
                    }
                }
                PinchHandler {
                    target: picture
                    minimumScale: 0.8
                    maximumScale: 4
                }
                WheelHandler {
                    onWheel: event => {
                        const factor = event.angleDelta.y > 0 ? 1.15 : 1 / 1.15;
                        picture.scale = Math.max(0.8, Math.min(4, picture.scale * factor));
                    }
                }
            }
        }
        Rectangle {
            objectName: "fullscreenClose"
            x: 12
            y: 12
            width: 44
            height: 44
            radius: 22
            color: Theme.withAlpha(Theme.onPrimary, closeArea.pressed ? 0.2 : 0.08)

            AppIcon {
                anchors.centerIn: parent
                name: "close"
                size: 26
                color: Theme.onPrimary
            }
            // Takes the press whole, so the release that closes the viewer reaches nothing below.
            MouseArea {
                id: closeArea

                anchors.fill: parent
                onClicked: viewer.close()
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            visible: viewer.several
            width: fullCounter.implicitWidth + 20
            height: 28
            radius: 14
            color: Theme.withAlpha(Theme.onPrimary, 0.12)

            Text {
                id: fullCounter

                objectName: "fullscreenCounter"
                anchors.centerIn: parent
                text: (viewer.currentIndex + 1) + " / " + viewer.images.length
                font: Theme.font(13, 600)
                color: Theme.onPrimary
            }
        }
        ListView {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            anchors.bottomMargin: 24
            height: 56
            visible: viewer.several
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: viewer.images

            delegate: Rectangle {
                id: strip

                required property string modelData
                required property int index
                readonly property bool current: index === viewer.currentIndex

                width: 56
                height: 56
                radius: 10
                color: Theme.withAlpha(Theme.onPrimary, 0.06)
                border.width: current ? 2 : 1
                border.color: current ? Theme.onPrimary : Theme.withAlpha(Theme.onPrimary, 0.24)

                AppNetworkImage {
                    anchors.fill: parent
                    anchors.margins: strip.border.width
                    imageUrl: strip.modelData
                    cacheWidth: 168
                    cacheHeight: 168
                }
                TapHandler {
                    onTapped: pager.currentIndex = strip.index
                }
            }
        }
    }
}
