import QtQuick
import app.core

// A list card of a person's record: a strip in the status colour (`accent`), the avatar with the
// initials, the title with the badge the card declares as its child, two lines below it (the
// second wraps onto another line rather than cut), and at the right the amount with its note
// over a chevron. Pressing shrinks it a little; a release on it emits `activated`. While hovered
// its outline takes the status colour and the chevron `chevronHoverColor`. The *Name properties
// name the texts for tests.
Item {
    id: card

    required property color accent
    required property string initials
    required property color avatarColor
    property string title
    property string firstLine
    property string secondLine
    property string amountText
    property string noteText
    property color noteColor: Theme.textSecondary
    property color chevronHoverColor: accent
    property string titleName
    property string firstLineName
    property string secondLineName
    property string amountName
    property string noteName
    default property alias badge: badgeSlot.data

    signal activated

    implicitHeight: 92

    // Sizes and places below are bindings rather than anchors: bindings settle before the texts
    // are first laid out, anchors only after, which would lay every text out twice.
    CardFrame {
        id: body

        width: card.width
        height: card.height
        border.color: hover.hovered ? card.accent : Theme.border
        scale: tap.pressed ? 0.98 : 1

        Behavior on scale {
            NumberAnimation {
                duration: 90
                easing.type: Easing.InOutCubic
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 200
            }
        }

        Rectangle {
            width: 4
            height: parent.height
            color: card.accent
        }
        Rectangle {
            id: avatar

            x: 18
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: card.avatarColor

            Text {
                anchors.centerIn: parent
                text: card.initials
                font: Theme.font(15, 800)
                color: Theme.onPrimary
                textFormat: Text.PlainText
            }
        }
        Column {
            x: avatar.x + avatar.width + 12
            width: amounts.x - 8 - x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            // The badge follows the title, or goes under it when both do not fit: the whole
            // title shows, a name or number cut short names nobody.
            Item {
                id: titleRow

                readonly property real titleWidth: Math.min(titleText.implicitWidth, width)
                readonly property bool badgeFits: titleWidth + 6 + badgeSlot.width <= width

                width: parent.width
                height: badgeFits ? Math.max(titleText.height, badgeSlot.height) : titleText.height + 6 + badgeSlot.height

                Text {
                    id: titleText

                    objectName: card.titleName
                    width: titleRow.width
                    text: card.title
                    font: Theme.font(15, 700)
                    color: Theme.primary
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Item {
                    id: badgeSlot

                    x: titleRow.badgeFits ? titleRow.titleWidth + 6 : 0
                    y: titleRow.badgeFits ? 0 : titleText.height + 6
                    width: childrenRect.width
                    height: childrenRect.height
                }
            }
            Text {
                objectName: card.firstLineName
                width: parent.width
                text: card.firstLine
                font: Theme.font(13, 500)
                color: Theme.textSecondary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                objectName: card.secondLineName
                width: parent.width
                text: card.secondLine
                font: Theme.font(12)
                color: Theme.textTertiary
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                maximumLineCount: 2
                textFormat: Text.PlainText
            }
        }
        Row {
            id: amounts

            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    objectName: card.amountName
                    anchors.right: parent.right
                    text: card.amountText
                    font: Theme.font(16, 800)
                    color: Theme.primary
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: card.noteName
                    anchors.right: parent.right
                    visible: card.noteText !== ""
                    text: card.noteText
                    font: Theme.font(11, 600)
                    color: card.noteColor
                    textFormat: Text.PlainText
                }
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 20
                color: hover.hovered ? card.chevronHoverColor : Theme.textTertiary
            }
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        id: tap

        onTapped: card.activated()
    }
}
