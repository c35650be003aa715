import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app.core

// A modal sheet that rises from the window's bottom edge, centred and at most `maxWidth` wide:
// rounded upper corners, square lower ones, a drag handle on top, `handleGap` below it the
// header (when there is a `title`: the icon on a tile of its colour, the title over the
// subtitle, and a close button when `closable`), then the items declared inside the sheet in a
// column `spacing` apart. Escape and a press outside close it. Not `docked`, it is a card in the
// middle of the window, without the handle. The names ending in "Name" name the handle, the
// texts and the close button for tests.
Popup {
    id: sheet

    property real maxWidth: 520
    property bool docked: true
    property color fill: Theme.card
    property real cornerRadius: 24
    property bool bordered: false
    property real handleGap: spacing
    property string handleName: "bottomSheetHandle"
    property string title
    property string titleName
    property string subtitle
    property string subtitleName
    property color subtitleColor: Theme.textSecondary
    property string iconName
    property color iconColor: Theme.primary
    property bool closable: false
    property bool closeEnabled: true
    property string closeName
    readonly property real textScale: TextScaleScope.factor
    default property alias content: body.data

    parent: T.Overlay.overlay
    modal: true
    focus: true
    width: Math.min(parent ? parent.width : maxWidth, maxWidth)
    // Follows its content: once shown, a popup's height no longer does by itself.
    height: implicitHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (docked ? parent.height - height : (parent.height - height) / 2) : 0
    padding: 20
    spacing: 14
    topPadding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: sheet.cornerRadius
        color: sheet.fill
        border.width: sheet.bordered ? 1 : 0
        border.color: Theme.borderSubtle

        // Square lower corners: the sheet stands on the window's bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: sheet.cornerRadius
            visible: sheet.docked
            color: sheet.fill
        }
    }

    contentItem: Column {
        spacing: sheet.handleGap

        Rectangle {
            objectName: sheet.handleName
            anchors.horizontalCenter: parent.horizontalCenter
            visible: sheet.docked
            width: 40
            height: 4
            radius: 2
            color: Theme.border
        }
        Item {
            width: parent.width
            height: Math.max(44, titles.implicitHeight)
            visible: sheet.title !== ""

            Rectangle {
                id: iconTile

                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 12
                color: Theme.withAlpha(sheet.iconColor, Theme.isDark ? 0.2 : 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    name: sheet.iconName
                    size: 22
                    color: sheet.iconColor
                }
            }
            Column {
                id: titles

                anchors.left: iconTile.right
                anchors.leftMargin: 12
                anchors.right: sheet.closable ? closeButton.left : parent.right
                anchors.rightMargin: sheet.closable ? 8 : 0
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    objectName: sheet.titleName
                    width: parent.width
                    text: sheet.title
                    font: Theme.font(Math.round(17 * sheet.textScale), 800)
                    color: Theme.textPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: sheet.subtitleName
                    width: parent.width
                    visible: text !== ""
                    text: sheet.subtitle
                    font: Theme.font(Math.round(12 * sheet.textScale), 500)
                    color: sheet.subtitleColor
                    elide: Text.ElideRight
                }
            }
            IconButton {
                id: closeButton

                objectName: sheet.closeName
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.closable
                enabled: sheet.closeEnabled
                iconName: "close"
                tip: qsTr("cancel")
                onClicked: sheet.close()
            }
        }
        Column {
            id: body

            width: parent.width
            spacing: sheet.spacing
        }
    }
}
