pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A drawn 16:9 thumbnail of a tutorial: a tinted gradient, the featured badge, a play button,
// small level bars and the running time. `tutorial` is one row of the state holder's list; it
// reads as null while a removed row's delegate goes away.
Item {
    id: thumb

    property var tutorial: ({})
    readonly property color accent: tutorial?.accentColor || Theme.brandIndigo

    height: width * 9 / 16

    GradientBox {
        anchors.fill: parent
        startColor: Theme.withAlpha(thumb.accent, 0.25)
        endColor: Theme.surfaceMuted
    }

    Rectangle {
        objectName: "videoFeaturedBadge"
        visible: thumb.tutorial?.isFeatured === true
        x: 12
        y: 12
        width: badgeText.implicitWidth + 16
        height: badgeText.implicitHeight + 6
        radius: height / 2
        color: Theme.violet

        Text {
            id: badgeText

            anchors.centerIn: parent
            text: qsTr("help_featured")
            font: Theme.font(10, 800, I18n.letterSpacing(0.8))
            color: Theme.onPrimary
        }
    }

    SoftShadow {
        anchors.fill: play
        radius: play.radius
        color: Theme.withAlpha(thumb.accent, 0.45)
    }

    Rectangle {
        id: play

        anchors.centerIn: parent
        width: 56
        height: 56
        radius: 28
        color: thumb.accent

        AppIcon {
            anchors.centerIn: parent
            name: "play_arrow"
            size: 32
            color: Theme.onPrimary
        }
    }

    Row {
        id: bars

        x: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        height: 17
        spacing: 2

        Repeater {
            model: [8, 11, 14, 17]

            Rectangle {
                required property int modelData

                anchors.verticalCenter: bars.verticalCenter
                width: 3
                height: modelData
                radius: 1.5
                color: Theme.withAlpha(thumb.accent, 0.7)
            }
        }
    }

    Rectangle {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        width: durationText.implicitWidth + 12
        height: durationText.implicitHeight + 4
        radius: 6
        color: Theme.withAlpha(Theme.scrim, 0.7)

        Text {
            id: durationText

            anchors.centerIn: parent
            text: thumb.tutorial?.duration || ""
            font: Theme.font(11, 600)
            color: Theme.onPrimary
        }
    }
}
