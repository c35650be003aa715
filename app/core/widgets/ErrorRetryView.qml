import QtQuick
import app.core

// A failed load: the message and a retry button, centred.
Column {
    id: view

    property string message

    signal retryClicked

    spacing: 14

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: view.message
        font: Theme.font(15)
        color: Theme.textSecondary
        wrapMode: Text.WordWrap
    }

    AppButton {
        objectName: "helpRetryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("retry")
        onClicked: view.retryClicked()
    }
}
