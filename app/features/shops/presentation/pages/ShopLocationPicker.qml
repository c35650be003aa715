import QtQuick
import app

// A full page that picks a point on the map. With `initialLatitude` and `initialLongitude` both
// set it starts there; otherwise it asks the device for its position, and the user can always
// pan the map and tap to place the pin. "Confirm" closes with the point (`confirmed`); the back
// button or Escape closes with nothing (`dismissed`).
ThemedScreen {
    id: page

    property var initialLatitude
    property var initialLongitude

    signal confirmed(real latitude, real longitude)
    signal dismissed

    objectName: "shopLocationPicker"
    focus: true
    Keys.onEscapePressed: page.dismissed()
    Component.onCompleted: picker.start(initialLatitude, initialLongitude)

    LocationPickerState {
        id: picker

        onCenterRequested: (latitude, longitude, zoom) => map.centerOn(latitude, longitude, zoom)
    }

    TileMapView {
        id: map

        objectName: "shopLocationMap"
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        hasPin: picker.hasPoint
        pinLatitude: picker.latitude
        pinLongitude: picker.longitude
        onTapped: (latitude, longitude) => picker.place(latitude, longitude)
    }

    Rectangle {
        id: topBar

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 60
        color: Theme.surface

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }

        BackButton {
            id: backButton

            objectName: "shopLocationBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            onClicked: page.dismissed()
        }

        Text {
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "Shop location"
            font: Theme.font(18, 700)
            color: Theme.textPrimary
            textFormat: Text.PlainText
        }
    }

    // What to do next, over the top of the map.
    Rectangle {
        anchors.top: topBar.bottom
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, hintText.implicitWidth + 28)
        height: hintText.implicitHeight + 16
        radius: height / 2
        color: Theme.withAlpha(Theme.surface, 0.94)
        border.color: Theme.border

        Text {
            id: hintText

            objectName: "shopLocationHint"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.parent.width - 60)
            text: picker.isLocating ? "Finding your location…" : picker.hasPoint ? "Tap the map to move the pin" : "Tap the map to place the pin"
            font: Theme.font(13, 600)
            color: Theme.textSecondary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    Rectangle {
        id: bottomBar

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: confirmButton.height + 32
        color: Theme.surface

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: confirmButton.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: picker.hasPoint && page.width >= 480
            text: picker.latitude.toFixed(5) + ", " + picker.longitude.toFixed(5)
            font: Theme.font(14, 600)
            color: Theme.textSecondary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }

        RaisedButton {
            id: confirmButton

            objectName: "shopLocationConfirm"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: page.width >= 480 ? 220 : page.width - 32
            label: "Confirm"
            hasAction: picker.hasPoint
            onActivated: page.confirmed(picker.latitude, picker.longitude)
        }
    }
}
