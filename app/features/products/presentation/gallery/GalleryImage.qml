import QtQuick
import app.core

// One product picture filling its box (cropped), over `backgroundColor` with a small spinner
// while it loads and a broken-image icon when it cannot load.
Rectangle {
    id: box

    property string url
    property int fillMode: Image.PreserveAspectCrop
    property int failIconSize: 32
    property color iconColor: Theme.textTertiary

    color: "transparent"

    AppNetworkImage {
        id: picture

        anchors.fill: parent
        imageUrl: box.url
        fillMode: box.fillMode
    }
    BusySpinner {
        anchors.centerIn: parent
        width: 24
        height: 24
        visible: picture.status === Image.Loading
        color: box.iconColor
    }
    AppIcon {
        objectName: "galleryImageBroken"
        anchors.centerIn: parent
        visible: picture.failed
        name: "broken_image"
        size: box.failIconSize
        color: box.iconColor
    }
}
