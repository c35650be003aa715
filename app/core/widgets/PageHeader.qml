import QtQuick
import app.core

// The title row of a page: the back arrow (while `showBack`), the items given as `leading`
// (a badge), the title with an optional subtitle under it, and the items declared inside it on
// the right. With `centredTitle` the texts sit in the middle of the whole row, where items
// that come and go on one side do not move them. Its texts follow the text
// scale in force; `backName` names the arrow, `titleName` and `subtitleName` (the header's own
// name followed by "Title" and "Subtitle" unless given) its texts.
Item {
    id: header

    property string title
    property string subtitle
    property bool showBack: true
    property string backName: "pageHeaderBack"
    property string backTip
    property string titleName: objectName + "Title"
    property string subtitleName: objectName + "Subtitle"
    property real titleSize: 20
    property int titleWeight: 700
    property real subtitleSize: 13
    property int subtitleWeight: 400
    property color subtitleColor: Theme.textSecondary
    // Between the arrow, the leading items and the title; between the title and the items on
    // the right; between the title and the subtitle.
    property real gap: 8
    property real trailingGap: 8
    property real lineGap: 0
    // A white arrow on a tint, for a header on a coloured band.
    property bool overColour: false
    // A 36 arrow with a 16 icon, for a header inside a panel.
    property bool smallBack: false
    property bool centredTitle: false
    readonly property real textScale: TextScaleScope.factor
    property color tint: Theme.textPrimary
    default property alias trailing: trailingSlot.data
    property alias leading: leadingSlot.data

    signal backClicked

    implicitHeight: 56

    BackButton {
        id: back

        objectName: header.backName
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: header.showBack
        implicitWidth: header.smallBack ? 36 : 40
        implicitHeight: implicitWidth
        width: visible ? implicitWidth : 0
        iconSize: header.smallBack ? 16 : 24
        overColour: header.overColour
        iconColor: header.tint
        tip: header.backTip
        onClicked: header.backClicked()
    }
    Row {
        id: leadingSlot

        anchors.left: back.right
        anchors.leftMargin: header.showBack && width > 0 ? header.gap : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: header.gap
    }
    Column {
        id: texts

        // Where the texts start and end beside the arrow and the items on either side.
        readonly property real start: leadingSlot.x + leadingSlot.width + (header.showBack || leadingSlot.width > 0 ? header.gap : 0)
        readonly property real end: trailingSlot.x - (trailingSlot.width > 0 ? header.trailingGap : 0)
        readonly property real side: Math.max(start, header.width - end)

        x: header.centredTitle ? side : start
        width: header.centredTitle ? header.width - 2 * side : end - start
        anchors.verticalCenter: parent.verticalCenter
        spacing: header.lineGap

        Text {
            objectName: header.titleName
            anchors.horizontalCenter: header.centredTitle ? parent.horizontalCenter : undefined
            width: header.centredTitle ? Math.min(implicitWidth, parent.width) : parent.width
            text: header.title
            font: Theme.font(Math.round(header.titleSize * header.textScale), header.titleWeight)
            color: header.tint
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            objectName: header.subtitleName
            anchors.horizontalCenter: header.centredTitle ? parent.horizontalCenter : undefined
            width: header.centredTitle ? Math.min(implicitWidth, parent.width) : parent.width
            visible: header.subtitle !== ""
            text: header.subtitle
            font: Theme.font(Math.round(header.subtitleSize * header.textScale), header.subtitleWeight)
            color: header.subtitleColor
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
    Row {
        id: trailingSlot

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
