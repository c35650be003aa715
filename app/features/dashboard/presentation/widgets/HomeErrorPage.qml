import QtQuick
import app.core

// A failed load with nothing to show: the error icon, the title, the message and Try Again.
Column {
    id: page

    property string message

    signal retry

    objectName: "dashboardErrorPage"
    spacing: 12

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "error_outline"
        size: 56
        color: Theme.alertRose
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("dash_error_title")
        wrapMode: Text.WordWrap
        font: Theme.font(18, 800)
        color: Theme.textPrimary
    }
    Text {
        objectName: "dashboardErrorMessage"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: page.message
        wrapMode: Text.WordWrap
        font: Theme.font(14, 500)
        color: Theme.textSecondary
    }
    AppButton {
        objectName: "dashboardTryAgain"
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "refresh"
        text: qsTr("dash_try_again")
        onClicked: page.retry()
    }
}
