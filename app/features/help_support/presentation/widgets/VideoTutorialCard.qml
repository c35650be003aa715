import QtQuick
import app.core

// One tutorial: the drawn thumbnail, its category and views, title, description and the button
// that opens the video. `tutorial` is one row of the state holder's list.
Rectangle {
    id: card

    property var tutorial: ({})
    readonly property color accent: tutorial.accentColor || Theme.brandIndigo

    signal watchClicked

    implicitHeight: clipBox.height
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    RoundedClip {
        id: clipBox

        width: parent.width
        height: body.y + body.height + 16
        radius: card.radius

        VideoThumbnail {
            id: thumbnail

            width: parent.width
            tutorial: card.tutorial
        }

        Column {
            id: body

            x: 14
            y: thumbnail.height + 12
            width: parent.width - 28
            spacing: 6

            Text {
                objectName: "videoCategoryLine"
                width: parent.width
                textFormat: Text.StyledText
                wrapMode: Text.WordWrap
                font: Theme.font(12)
                color: Theme.textTertiary
                // Both parts come from the text table; escaped before they are styled.
                text: "<font color=\"" + card.accent + "\"><b>" + I18n.tr(card.tutorial.categoryKey || "").replace(/&/g, "&amp;").replace(/</g, "&lt;") + "</b></font> · " + I18n.trArgs("help_views", {
                        "count": card.tutorial.viewCount || ""
                    }).replace(/&/g, "&amp;").replace(/</g, "&lt;")
            }

            Text {
                objectName: "videoTitle"
                width: parent.width
                text: I18n.tr(card.tutorial.titleKey || "")
                font: Theme.font(16, 700)
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
            }

            Text {
                objectName: "videoDescription"
                width: parent.width
                text: I18n.tr(card.tutorial.descriptionKey || "")
                font: Theme.font(13)
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }

            Item {
                width: 1
                height: 4
            }

            Rectangle {
                objectName: "videoWatchButton"
                width: parent.width
                height: watchRow.implicitHeight + 20
                radius: 12
                color: watchTap.pressed ? Theme.lowerLightness(card.accent, 0.08) : card.accent

                Row {
                    id: watchRow

                    anchors.centerIn: parent
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "play_circle"
                        size: 20
                        color: Theme.onPrimary
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("help_watch_tutorial")
                        font: Theme.font(14, 600)
                        color: Theme.onPrimary
                    }
                }

                TapHandler {
                    id: watchTap

                    onTapped: card.watchClicked()
                }
            }
        }
    }
}
