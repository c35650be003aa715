import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app.core

// The location picker over the whole window. openAt() opens it at a point (or, with
// hasPoint false, at the device's position); closing it any way but "Confirm" gives nothing.
Popup {
    id: popup

    property bool startsAtPoint: false
    property real startLatitude
    property real startLongitude

    signal picked(real latitude, real longitude)

    function openAt(hasPoint, latitude, longitude) {
        startsAtPoint = hasPoint;
        startLatitude = latitude;
        startLongitude = longitude;
        open();
    }

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: Popup.CloseOnEscape
    background: null

    contentItem: Loader {
        active: popup.visible
        // qmllint disable unqualified
        sourceComponent: ShopLocationPicker {
            initialLatitude: popup.startsAtPoint ? popup.startLatitude : undefined
            initialLongitude: popup.startsAtPoint ? popup.startLongitude : undefined
            onDismissed: popup.close()
            onConfirmed: (latitude, longitude) => {
                popup.close();
                popup.picked(latitude, longitude);
            }
        }
        // qmllint enable unqualified
    }
}
