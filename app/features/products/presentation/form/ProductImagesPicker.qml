pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// The form's first section: a strip of the product's images (stored addresses from the
// network, picked files from disk), each with a red remove button, and a tile that adds more
// while fewer than three are shown. While images are processed the add tile shows a spinner
// and takes no taps; the remove buttons keep working.
ProductFormSection {
    id: section

    required property ProductForm form
    readonly property bool processingImages: section.form.imagesStatus === ActionStatus.Loading

    sectionKey: "images"
    icon: "photo_library"
    title: qsTr("product_images")
    subtitle: qsTr("product_images_desc") + " (" + section.form.images.length + "/3)"
    entranceIndex: 0

    Flickable {
        width: parent.width
        height: 104 + 8
        contentWidth: strip.width
        contentHeight: height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick

        Row {
            id: strip

            y: 8
            spacing: 12

            Repeater {
                model: section.form.images

                delegate: Item {
                    id: tile

                    required property string modelData
                    required property int index
                    readonly property bool remote: modelData.startsWith("http://") || modelData.startsWith("https://")

                    objectName: "productImageTile_" + index
                    width: 104 + 6
                    height: 104

                    Rectangle {
                        id: frame

                        width: 104
                        height: 104
                        radius: 14
                        color: Theme.surfaceMuted
                        border.width: 1
                        border.color: Theme.border

                        RoundedClip {
                            anchors.fill: parent
                            anchors.margins: 1
                            radius: 13

                            AppNetworkImage {
                                anchors.fill: parent
                                visible: tile.remote
                                imageUrl: tile.remote ? tile.modelData : ""
                                resolveUrl: false
                                cacheWidth: 312
                                cacheHeight: 312
                            }
                            Image {
                                anchors.fill: parent
                                visible: !tile.remote
                                source: tile.remote ? "" : section.form.fileUrl(tile.modelData)
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                                sourceSize.width: 312
                                sourceSize.height: 312
                            }
                        }
                    }
                    Rectangle {
                        objectName: "productImageRemove_" + tile.index
                        x: 104 - 18
                        y: -6
                        width: 24
                        height: 24
                        radius: 12
                        color: Theme.danger

                        AppIcon {
                            anchors.centerIn: parent
                            name: "close"
                            size: 16
                            color: Theme.onPrimary
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: section.form.removeImage(tile.index)
                        }
                    }
                }
            }
            Rectangle {
                objectName: "productAddImageTile"
                visible: section.form.canAddMoreImages
                width: 104
                height: 104
                radius: 14
                color: Theme.withAlpha(section.accent, 0.06)
                border.width: 1.5
                border.color: Theme.withAlpha(section.accent, 0.5)

                Column {
                    anchors.centerIn: parent
                    visible: !section.processingImages
                    spacing: 4

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "add_photo_alternate"
                        size: 28
                        color: section.accent
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("add_image")
                        font: Theme.font(13, 600)
                        color: section.accent
                    }
                }
                BusySpinner {
                    anchors.centerIn: parent
                    visible: section.processingImages
                    width: 24
                    height: 24
                    color: section.accent
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !section.processingImages
                    onClicked: section.form.addImages()
                }
            }
        }
    }
}
