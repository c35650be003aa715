import QtQuick
import app.core

// One key figure: its icon in a tinted circle with the optional trend chip, the value, the title
// and a one-line subtitle, on a gradient of its accent. Acts once per completed tap.
Rectangle {
    id: card

    property string iconName
    property color accent
    property string value
    property string title
    property string subtitle
    property bool showTrend: false
    property double trend
    property string trendText

    signal activated

    radius: 18
    border.width: 1
    border.color: Theme.borderSubtle
    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            position: 0
            color: Theme.withAlpha(card.accent, tap.pressed ? (Theme.isDark ? 0.18 : 0.10) : (Theme.isDark ? 0.10 : 0.05))
        }
        GradientStop {
            position: 1
            color: Theme.card
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 4

        Item {
            width: parent.width
            height: 38

            Rectangle {
                width: 38
                height: 38
                radius: 19
                color: Theme.withAlpha(card.accent, 0.14)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.iconName
                    size: 20
                    color: card.accent
                }
            }
            TrendChip {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.showTrend
                trend: card.trend
                text: card.trendText
            }
        }
        Text {
            objectName: card.objectName + "Value"
            width: parent.width
            text: card.value
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            font: Theme.font(24, 800)
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            text: card.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(13, 600)
            color: Theme.textPrimary
        }
        Text {
            objectName: card.objectName + "Subtitle"
            width: parent.width
            text: card.subtitle
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(11, 500)
            color: Theme.textSecondary
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: card.activated()
    }
}
