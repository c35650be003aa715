import QtQuick
import app.core

// A load that failed with nothing to show: a cloud, the title, the reason and Retry.
Column {
    id: view

    property string title
    property string message

    signal retry

    topPadding: 48
    spacing: 12

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "cloud_off"
        size: 48
        color: Theme.alertRose
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: view.title
        font: Theme.font(16, 700)
        color: Theme.textPrimary
        wrapMode: Text.Wrap
    }
    Text {
        objectName: view.objectName + "Message"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: view.message
        font: Theme.font(13, 500)
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
    AppButton {
        objectName: view.objectName + "Retry"
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "refresh"
        text: qsTr("po_retry")
        onClicked: view.retry()
    }
}
