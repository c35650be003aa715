pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A slippy map: a grid of 256-pixel tiles that follows drags, the wheel and the zoom buttons,
// with an optional pin. A tap reports the point under it (`tapped`); the view never moves the
// pin by itself.
Item {
    id: root

    property real pinLatitude: 0
    property real pinLongitude: 0
    property bool hasPin: false
    property string attribution: "© OpenStreetMap contributors"
    // Room kept free under the zoom buttons for a page's own button in the corner.
    property real controlsBottomInset: 0
    readonly property alias controller: map
    readonly property real latitude: map.latitude
    readonly property real longitude: map.longitude

    signal tapped(real latitude, real longitude)

    function centerOn(latitude, longitude, zoom) {
        if (zoom !== undefined)
            map.zoom = zoom;
        map.centerOn(latitude, longitude);
    }

    clip: true

    TileMapController {
        id: map
        viewWidth: root.width
        viewHeight: root.height
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.mapBackground
    }

    Repeater {
        model: map.tiles
        delegate: Image {
            required property int tileX
            required property int tileY
            required property string url
            x: tileX * 256 - map.originX
            y: tileY * 256 - map.originY
            width: 256
            height: 256
            source: url
            asynchronous: true
            cache: true
            smooth: false
        }
    }

    DragHandler {
        id: drag
        objectName: "tileMapDrag"
        target: null
        property real lastX: 0
        property real lastY: 0
        onActiveChanged: {
            lastX = 0;
            lastY = 0;
        }
        onTranslationChanged: {
            map.panBy(translation.x - lastX, translation.y - lastY);
            lastX = translation.x;
            lastY = translation.y;
        }
    }

    TapHandler {
        onTapped: eventPoint => {
            // A tap on the zoom buttons zooms; it does not move the pin.
            const onControls = controls.mapFromItem(root, eventPoint.position.x, eventPoint.position.y);
            if (controls.contains(onControls))
                return;
            const point = map.coordinateAt(eventPoint.position.x, eventPoint.position.y);
            root.tapped(point.latitude, point.longitude);
        }
    }

    WheelHandler {
        onWheel: event => {
            if (event.angleDelta.y > 0)
                map.zoomIn();
            else if (event.angleDelta.y < 0)
                map.zoomOut();
        }
    }

    // The pin's tip sits on the point.
    AppIcon {
        id: pin
        objectName: "tileMapPin"
        readonly property point spot: {
            map.originX;
            map.originY;
            return map.screenPointOf(root.pinLatitude, root.pinLongitude);
        }
        visible: root.hasPin
        name: "location_on"
        size: 44
        color: Theme.danger
        x: spot.x - width / 2
        y: spot.y - height + 4
    }

    Column {
        id: controls

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        anchors.bottomMargin: 28 + root.controlsBottomInset
        spacing: 8

        Repeater {
            model: [{
                    "name": "tileMapZoomIn",
                    "icon": "add"
                }, {
                    "name": "tileMapZoomOut",
                    "icon": "remove"
                }]
            delegate: Rectangle {
                required property var modelData
                objectName: modelData.name
                width: 40
                height: 40
                radius: 12
                color: Theme.surface
                border.color: Theme.border
                AppIcon {
                    anchors.centerIn: parent
                    name: parent.modelData.icon
                    size: 22
                }
                TapHandler {
                    onTapped: parent.modelData.icon === "add" ? map.zoomIn() : map.zoomOut()
                }
            }
        }
    }

    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        text: root.attribution
        visible: text !== ""
        font: Theme.font(10, 400)
        color: Theme.withAlpha(Theme.scrim, 0.8)
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            z: -1
            color: Theme.withAlpha(Theme.onPrimary, 0.8)
        }
    }
}
