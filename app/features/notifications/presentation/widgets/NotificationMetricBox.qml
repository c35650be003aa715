import QtQuick
import app.core

// One figure of a milk entry: a letter-spaced label over a green value, centred.
Rectangle {
    id: box

    property string label
    property string value

    implicitHeight: column.implicitHeight + 20
    radius: 12
    color: Theme.surface
    border.color: Theme.border

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 12
        spacing: 4

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: box.label
            font: Theme.font(12, 600, 0.8)
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: box.value
            font: Theme.font(16, 800)
            color: Theme.success
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
}
