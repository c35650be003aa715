import QtQuick
import app.core

// The storefront logo tile of the sidebar header.
GradientBox {
    implicitWidth: 38
    implicitHeight: 38
    radius: 11
    startColor: Theme.primary
    endColor: Theme.lightIndigo

    AppIcon {
        anchors.centerIn: parent
        name: "storefront"
        size: 20
        color: Theme.onPrimary
    }
}
