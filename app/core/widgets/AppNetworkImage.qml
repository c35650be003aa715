import QtQuick
import QtQuick.Window
import app.core

// A picture from the service's media store, through the memory and disk caches, decoded at the
// displayed size times the pixel ratio (or at cacheWidth x cacheHeight when given). Only http(s)
// addresses load; with resolveUrl a media path becomes its address first. While it loads the
// placeholder shows, when it cannot load the errorView; without them the box stays empty.
Item {
    id: root

    property string imageUrl
    property bool resolveUrl: true
    property int fillMode: Image.PreserveAspectCrop
    property int cacheWidth: 0
    property int cacheHeight: 0
    property Component placeholder: null
    property Component errorView: null
    readonly property url source: NetworkImages.source(imageUrl, resolveUrl)
    readonly property bool failed: String(source) === "" || image.status === Image.Error
    readonly property int status: image.status

    Image {
        id: image

        objectName: "networkImagePicture"
        anchors.fill: parent
        source: root.source
        asynchronous: true
        fillMode: root.fillMode
        // A given cache size is read alone, so the binding does not run again while the item is
        // resized: tiles of a list are re-laid out even while their delegate is torn down, and a
        // binding run then reaches a context that is already gone.
        sourceSize.width: root.cacheWidth > 0 ? root.cacheWidth : NetworkImages.decodeExtent(0, root.width, Screen.devicePixelRatio)
        sourceSize.height: root.cacheHeight > 0 ? root.cacheHeight : NetworkImages.decodeExtent(0, root.height, Screen.devicePixelRatio)
    }

    Loader {
        anchors.fill: parent
        active: root.placeholder !== null && image.status === Image.Loading
        sourceComponent: root.placeholder
    }

    Loader {
        anchors.fill: parent
        active: root.errorView !== null && root.failed
        sourceComponent: root.errorView
    }
}
