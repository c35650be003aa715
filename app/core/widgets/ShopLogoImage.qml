import QtQuick
import app.core

// A shop's logo in a rounded square of `size`, or its initials when there is none. logoUrl is
// what the service holds (a media path or address, loaded from the network only);
// localLogoPath is a picture picked on this machine and not uploaded yet, shown while the file
// exists. A picture that cannot be loaded shows the initials; nothing shows while it loads.
Item {
    id: root

    property string logoUrl
    property string localLogoPath
    property string initials
    property real size: 48
    property real radius: 12
    readonly property color baseColor: Theme.primary
    property color backgroundColor: Theme.withAlpha(baseColor, Theme.isDark ? 0.22 : 0.12)
    property color textColor: baseColor
    readonly property url source: NetworkImages.shopLogoSource(logoUrl, localLogoPath)
    readonly property bool showsInitials: String(source) === "" || picture.status === Image.Error
    readonly property int status: picture.status
    readonly property int decodeSide: NetworkImages.decodeExtent(0, size, Screen.devicePixelRatio)

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Rectangle {
        objectName: "shopLogoInitials"
        anchors.fill: parent
        visible: root.showsInitials
        radius: root.radius
        color: root.backgroundColor

        Text {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.initials
            font: Theme.font(Math.max(1, Math.round(root.size * 0.34)), 800)
            color: root.textColor
            elide: Text.ElideRight
        }
    }

    RoundedClip {
        anchors.fill: parent
        radius: root.radius
        visible: !root.showsInitials

        Image {
            id: picture

            anchors.fill: parent
            source: root.source
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: root.decodeSide
            sourceSize.height: root.decodeSide
        }
    }
}
