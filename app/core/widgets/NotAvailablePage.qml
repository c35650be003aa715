import QtQuick
import app.core

// What a route shows until its page is part of the program.
Rectangle {
    id: page

    property string location

    objectName: "notAvailablePage"
    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "build"
            size: 48
            color: Theme.textTertiary
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: "titleMedium"
            text: "This page is not available yet."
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
            objectName: "notAvailableBack"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: Router.canPop
            variant: "text"
            iconName: "arrow_back"
            text: qsTr("cancel")
            onClicked: Router.pop()
        }
    }
}
