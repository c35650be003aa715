import QtQuick
import app.core

// A failed list load under its field: the error in the error colour and a "Retry" link.
// Hidden while `message` is empty.
Item {
    id: row

    property string message

    signal retryClicked

    visible: message !== ""
    implicitWidth: 320
    implicitHeight: Math.max(text.implicitHeight, retry.implicitHeight)

    Text {
        id: text

        anchors.left: parent.left
        anchors.right: retry.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: row.message
        font: Theme.font(13, 500)
        color: Theme.error
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }

    TextLink {
        id: retry

        objectName: row.objectName + "Retry"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("retry")
        onClicked: row.retryClicked()
    }
}
