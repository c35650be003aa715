pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A product's pictures: a swipeable main picture with its position, page dots and a
// full-screen button, and a strip of thumbnails when asked and there is more than one. A tap
// on the picture or the button opens the full-screen viewer on the picture shown.
Column {
    id: gallery

    // The pictures' addresses or stored media paths, in order.
    property var images: []
    property real mainHeight: 220
    property bool showThumbnails: true
    readonly property bool several: images.length > 1
    property int selectedIndex: 0
    readonly property color placeholderColor: Theme.imagePlaceholder

    function openFullscreen() {
        if (gallery.images.length === 0)
            return;
        viewer.images = gallery.images;
        viewer.initialIndex = gallery.selectedIndex;
        viewer.open();
    }

    objectName: "productImageGallery"
    spacing: 10
    onImagesChanged: {
        gallery.selectedIndex = 0;
        pager.positionViewAtBeginning();
    }

    ProductFullscreenGallery {
        id: viewer
    }

    RoundedClip {
        width: gallery.width
        height: gallery.mainHeight
        radius: 16

        Rectangle {
            anchors.fill: parent
            color: gallery.placeholderColor
        }
        AppIcon {
            objectName: "galleryPlaceholder"
            anchors.centerIn: parent
            visible: gallery.images.length === 0
            name: "inventory_2"
            size: gallery.mainHeight > 200 ? 64 : 48
            color: Theme.textTertiary
        }
        ListView {
            id: pager

            objectName: "galleryPager"
            anchors.fill: parent
            visible: gallery.images.length > 0
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 300
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: gallery.images
            onCurrentIndexChanged: gallery.selectedIndex = currentIndex

            delegate: GalleryImage {
                required property string modelData

                width: pager.width
                height: pager.height
                url: modelData

                TapHandler {
                    onTapped: gallery.openFullscreen()
                }
            }
        }
        Rectangle {
            objectName: "galleryCounter"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            visible: gallery.several
            width: counterText.implicitWidth + 16
            height: 24
            radius: 12
            color: Theme.withAlpha(Theme.scrim, 0.55)

            Text {
                id: counterText

                objectName: "galleryCounterText"
                anchors.centerIn: parent
                text: (gallery.selectedIndex + 1) + " / " + gallery.images.length
                font: Theme.font(12, 700)
                color: Theme.onPrimary
            }
        }
        Rectangle {
            objectName: "galleryFullscreenButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            visible: gallery.images.length > 0
            width: 36
            height: 36
            radius: 10
            color: Theme.withAlpha(Theme.scrim, 0.45)

            AppIcon {
                anchors.centerIn: parent
                name: "fullscreen"
                size: 22
                color: Theme.onPrimary
            }
            MouseArea {
                anchors.fill: parent
                onClicked: gallery.openFullscreen()
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 14
            visible: gallery.several
            spacing: 6

            Repeater {
                model: gallery.images.length

                Rectangle {
                    required property int index
                    readonly property bool current: index === gallery.selectedIndex

                    anchors.verticalCenter: parent.verticalCenter
                    width: current ? 18 : 6
                    height: 6
                    radius: 3
                    color: current ? Theme.onPrimary : Theme.withAlpha(Theme.onPrimary, 0.45)

                    Behavior on width {
                        NumberAnimation {
                            duration: 250
                        }
                    }
                }
            }
        }
    }

    ListView {
        objectName: "galleryThumbnails"
        width: gallery.width
        height: 64
        visible: gallery.several && gallery.showThumbnails
        orientation: ListView.Horizontal
        spacing: 10
        clip: true
        model: gallery.images

        delegate: Rectangle {
            id: thumbnail

            required property string modelData
            required property int index
            readonly property bool current: index === gallery.selectedIndex

            objectName: "galleryThumbnail_" + index
            width: 64
            height: 64
            radius: 12
            color: gallery.placeholderColor
            border.width: current ? 2 : 1
            border.color: current ? Theme.brandIndigo : Theme.border

            Behavior on border.width {
                NumberAnimation {
                    duration: 200
                }
            }

            RoundedClip {
                anchors.fill: parent
                anchors.margins: thumbnail.border.width
                radius: 10

                GalleryImage {
                    anchors.fill: parent
                    url: thumbnail.modelData
                    failIconSize: 20
                }
            }
            TapHandler {
                onTapped: {
                    pager.currentIndex = thumbnail.index;
                }
            }
        }
    }
}
