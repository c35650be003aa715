import QtQuick
import app.core

// How fast support answers: "Average response time: under 2 hours".
HelpCard {
    implicitHeight: Math.max(box.height, label.implicitHeight) + 28

    HelpIconBox {
        id: box

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        iconName: "headset_mic"
    }

    Text {
        id: label

        objectName: "helpResponseTime"
        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.StyledText
        wrapMode: Text.WordWrap
        font: Theme.font(13)
        color: Theme.textSecondary
        // Both parts come from the text table; escaped before they are styled.
        text: qsTr("help_avg_response").replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/ $/, "&nbsp;") + "<b><font color=\"" + Theme.brandIndigo + "\">" + qsTr("help_response_time_under_2_hours").replace(/&/g, "&amp;").replace(/</g, "&lt;") + "</font></b>"
    }
}
