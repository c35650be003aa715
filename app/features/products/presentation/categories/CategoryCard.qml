import QtQuick
import app.core

// One category: its picture, its name, and the edit and delete buttons. A tap elsewhere on the
// card edits it too.
Rectangle {
    id: card

    required property string categoryId
    required property string name
    required property string image
    readonly property color accent: Theme.primary

    signal editRequested
    signal deleteRequested

    objectName: "categoryCard_" + name
    height: 80
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    MouseArea {
        anchors.fill: parent
        onClicked: card.editRequested()
    }

    Rectangle {
        id: thumbnail

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 56
        radius: 14
        color: Theme.isDark ? Theme.surface : Theme.withAlpha(card.accent, 0.1)

        RoundedClip {
            anchors.fill: parent
            radius: thumbnail.radius

            CategoryPicture {
                id: picture

                objectName: "categoryPicture"
                anchors.fill: parent
                picture: card.image
            }
        }
        AppIcon {
            anchors.centerIn: parent
            visible: picture.failed
            name: "category"
            size: 26
            color: card.accent
        }
    }
    Text {
        objectName: "categoryName"
        anchors.left: thumbnail.right
        anchors.leftMargin: 14
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: card.name
        font: Theme.font(15, 700)
        color: Theme.textPrimary
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    Row {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter

        IconButton {
            objectName: "categoryEdit"
            iconName: "edit"
            iconColor: card.accent
            tip: "Edit"
            onClicked: card.editRequested()
        }
        IconButton {
            objectName: "categoryDelete"
            iconName: "delete_outline"
            iconColor: Theme.error
            tip: "Delete"
            onClicked: card.deleteRequested()
        }
    }
}
