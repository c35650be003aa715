import QtQuick
import app.core

// A label at the left and its value at the right; emphasised, both bolder and the value larger.
Item {
    id: row

    property string label
    property string value
    property bool emphasised: false

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 8

    Text {
        id: labelText

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width * 0.4)
        text: row.label
        font: Theme.font(row.emphasised ? 15 : 13, row.emphasised ? 700 : 400)
        color: Theme.textSecondary
    }
    Text {
        id: valueText

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width * 0.58)
        horizontalAlignment: Text.AlignRight
        text: row.value
        font: Theme.font(row.emphasised ? 17 : 13, row.emphasised ? 800 : 600)
        color: Theme.textPrimary
        wrapMode: Text.Wrap
    }
}
