import QtQuick
import app.core

// A category's picture cropped to fill its box: a file on this machine, else the stored media
// address. `failed` while there is none or it cannot be shown.
Item {
    id: box

    property string picture
    readonly property bool failed: picture === "" || image.status === Image.Error || image.status === Image.Null

    Image {
        id: image

        anchors.fill: parent
        source: box.picture === "" ? "" : NetworkImages.pictureSource(box.picture)
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        opacity: status === Image.Ready ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }
    }
}
