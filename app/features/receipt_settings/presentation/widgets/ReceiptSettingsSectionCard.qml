import QtQuick
import app.core

// A titled card of the receipt settings page: a heading (icon on a tinted tile, the title, an
// optional trailing item) over its content. Unframed it shows the content alone, for the wide
// layout, whose collapsible sections give the title; a card that shares its section with others
// keeps its title as a small label (labelledWhenUnframed).
Item {
    id: card

    property bool framed: true
    property bool labelledWhenUnframed: false
    property string iconName
    property color accent: Theme.primary
    property string title
    property Component trailing: null
    default property alias content: body.data

    implicitHeight: framed ? body.y + body.height + 16 : body.y + body.height

    Rectangle {
        anchors.fill: parent
        visible: card.framed
        radius: 16
        color: Theme.card
        border.width: 1
        border.color: Theme.borderSubtle
    }

    Row {
        id: heading

        x: 16
        y: 16
        width: card.width - 32
        height: card.framed ? 36 : 0
        visible: card.framed
        spacing: 12

        Rectangle {
            width: 36
            height: 36
            radius: 10
            color: Theme.withAlpha(card.accent, 0.14)

            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: 20
                color: card.accent
            }
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: heading.width - 48 - (trailingLoader.item ? trailingLoader.width + 12 : 0)
            textStyle: "titleMedium"
            fontWeight: 700
            elide: Text.ElideRight
            text: card.title
        }
        Loader {
            id: trailingLoader

            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: card.trailing
        }
    }

    AppText {
        id: unframedLabel

        visible: !card.framed && card.labelledWhenUnframed
        width: card.width
        elide: Text.ElideRight
        textStyle: "titleMedium"
        fontWeight: 800
        text: card.title
    }

    Column {
        id: body

        x: card.framed ? 16 : 0
        y: card.framed ? heading.y + heading.height + 14 : unframedLabel.visible ? unframedLabel.implicitHeight + 10 : 0
        width: card.width - 2 * x
        spacing: 12
    }
}
