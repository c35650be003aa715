import QtQuick
import app.core

// The router's page for a location that matches no route or that redirects without end.
Rectangle {
    id: page

    property string location
    property bool redirectLoop: false

    objectName: "routerErrorPage"
    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 48
            color: Theme.error
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: "titleLarge"
            text: page.redirectLoop ? qsTr("error_unknown") : qsTr("not_found")
            wrapMode: Text.Wrap
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: "bodySmall"
            text: page.location
            wrapMode: Text.WrapAnywhere
        }
        AppButton {
            objectName: "routerErrorHome"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: "outlined"
            iconName: "home"
            text: qsTr("nav_home")
            // The splash picks the first screen again for the session as it is now.
            onClicked: Router.go("/splash")
        }
    }
}
