import QtQuick
import app.core

// A label on the left and an amount on the right.
Item {
    id: row

    readonly property real textScale: TextScaleScope.factor
    property string label
    property string value
    property bool emphasised: false
    property color valueColor: Theme.textPrimary

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)

    Text {
        id: labelText

        anchors.left: parent.left
        anchors.right: valueText.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: row.emphasised ? Theme.textPrimary : Theme.textSecondary
        font: Theme.font(Math.round((row.emphasised ? 15 : 13) * row.textScale), row.emphasised ? 800 : 500)
        elide: Text.ElideRight
    }
    Text {
        id: valueText

        objectName: row.objectName !== "" ? row.objectName + "Value" : ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.value
        color: row.valueColor
        font: Theme.font(Math.round((row.emphasised ? 17 : 13) * row.textScale), row.emphasised ? 800 : 600)
    }
}
