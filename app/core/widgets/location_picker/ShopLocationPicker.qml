import QtQuick
import app.core

// A full page that picks a shop's point on the map. With `initialLatitude` and
// `initialLongitude` both set it starts there; otherwise it asks the device for its position
// and, without one, shows why and the fallback point, which the user can move by tapping the
// map. "Confirm" closes with the point (`confirmed`); the back arrow or Escape closes with
// nothing (`dismissed`).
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

        PageHeader {
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            backName: "shopLocationBack"
            title: qsTr("location_select_title")
            titleSize: 18
            onBackClicked: page.dismissed()

            AppButton {
                objectName: "shopLocationConfirm"
                anchors.verticalCenter: parent.verticalCenter
                variant: "text"
                enabled: picker.hasPoint
                text: qsTr("location_confirm")
                onClicked: page.confirmed(picker.latitude, picker.longitude)
            }
        }
    }

    Item {
        id: body

        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        TileMapView {
            id: map

            objectName: "shopLocationMap"
            anchors.fill: parent
            visible: picker.hasPoint
            hasPin: picker.hasPoint
            pinLatitude: picker.latitude
            pinLongitude: picker.longitude
            controlsBottomInset: myLocationButton.height + 12
            onTapped: (latitude, longitude) => picker.place(latitude, longitude)
        }

        // The point's coordinates.
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            anchors.left: parent.left
            anchors.leftMargin: 16
            visible: picker.hasPoint
            width: pointText.implicitWidth + 24
            height: pointText.implicitHeight + 12
            radius: height / 2
            color: Theme.withAlpha(Theme.surface, 0.94)
            border.color: Theme.border

            Text {
                id: pointText

                objectName: "shopLocationPoint"
                anchors.centerIn: parent
                text: picker.latitude.toFixed(5) + ", " + picker.longitude.toFixed(5)
                font: Theme.font(13, 600)
                color: Theme.textSecondary
                textFormat: Text.PlainText
            }
        }

        Rectangle {
            objectName: "shopLocationDenied"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            visible: picker.locationDenied && picker.status !== ActionStatus.Loading
            height: deniedColumn.implicitHeight + 24
            radius: 14
            color: Theme.card
            border.color: Theme.border

            Column {
                id: deniedColumn

                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                Item {
                    width: parent.width
                    height: Math.max(closeDenied.height, deniedTitle.implicitHeight)

                    AppIcon {
                        id: deniedIcon

                        anchors.verticalCenter: parent.verticalCenter
                        name: "location_off"
                        size: 22
                        color: Theme.alertRose
                    }
                    Text {
                        id: deniedTitle

                        anchors.left: deniedIcon.right
                        anchors.leftMargin: 8
                        anchors.right: closeDenied.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("location_denied")
                        font: Theme.font(14, 700)
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                    IconButton {
                        id: closeDenied

                        objectName: "shopLocationDeniedClose"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "close"
                        iconColor: Theme.textSecondary
                        onClicked: picker.dismissDenied()
                    }
                }
                Text {
                    width: parent.width
                    text: qsTr("location_denied_hint")
                    font: Theme.font(13)
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8

                    AppButton {
                        objectName: "shopLocationRetry"
                        variant: "outlined"
                        text: qsTr("retry")
                        onClicked: picker.moveToCurrentLocation()
                    }
                    AppButton {
                        objectName: "shopLocationSettings"
                        visible: picker.canOpenSettings
                        variant: "outlined"
                        text: qsTr("location_open_settings")
                        onClicked: picker.openSettings()
                    }
                }
            }
        }

        IconButton {
            id: myLocationButton

            objectName: "shopLocationMyLocation"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            width: 52
            height: 52
            restColor: Theme.primary
            pressedColor: Theme.lowerLightness(Theme.primary, 0.08)
            iconName: "my_location"
            iconColor: Theme.onPrimary
            tip: qsTr("location_my_location")
            onClicked: picker.moveToCurrentLocation()
        }

        // While the device is asked.
        Rectangle {
            objectName: "shopLocationLoading"
            anchors.fill: parent
            visible: picker.status === ActionStatus.Loading
            color: Theme.withAlpha(Theme.background, 0.6)

            BusySpinner {
                anchors.centerIn: parent
                color: Theme.primary
            }
            MouseArea {
                anchors.fill: parent
            }
        }
    }
}
