pragma ComponentBehavior: Bound
import QtQuick
import app.core

// One introduction page: emblem, "n of 3", title, description and the four features. The wide
// card splits its height 11 to 12 between the emblem and the texts, which scroll when needed.
Item {
    id: content

    required property string pageTitle
    required property string pageDescription
    required property string pageIcon
    required property var pageFeatures // strings
    required property string pageNumber
    property bool desktop: false
    property bool isShort: false
    property color accent: Theme.primary
    property color outerCircle: "transparent"
    readonly property bool small: !desktop && height < 560
    property real entrance: Theme.reducedMotion ? 1000 : 0

    // Opacity (0..1) of an element that starts after `delay` ms and takes `length` ms.
    function shown(delay, length) {
        return Math.max(0, Math.min(1, (entrance - delay) / length));
    }

    NumberAnimation on entrance  {
        running: !Theme.reducedMotion
        from: 0
        to: 1000
        duration: 1000
    }

    OnboardingIcon {
        id: emblem

        anchors.horizontalCenter: parent.horizontalCenter
        y: content.desktop ? 0 : 8
        side: content.desktop ? Math.min(content.height * 11 / 23, 240) : content.small ? 150 : Math.min(220, content.height * 0.4)
        icon: content.pageIcon
        accent: content.accent
        outerCircle: content.outerCircle
    }

    Flickable {
        anchors.top: emblem.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 40, 480)
        contentHeight: texts.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Column {
            id: texts

            width: parent.width
            spacing: content.small ? 6 : 10

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: content.pageNumber
                color: content.accent
                font: Theme.font(13, 700, 1)
                opacity: content.shown(100, 350)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: content.pageTitle
                color: Theme.textPrimary
                font: Theme.font(content.small ? 22 : 26, 800)
                wrapMode: Text.Wrap
                opacity: content.shown(content.desktop ? 80 : 150, 350)
                transform: Translate {
                    y: (1 - content.shown(content.desktop ? 80 : 150, 350)) * 12
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: content.pageDescription
                color: Theme.textSecondary
                font: Theme.font(content.small ? 14 : 15, 400)
                lineHeight: 1.35
                wrapMode: Text.Wrap
                opacity: content.shown(content.desktop ? 150 : 200, 350)
                transform: Translate {
                    y: (1 - content.shown(content.desktop ? 150 : 200, 350)) * 12
                }
            }
            Item {
                width: 1
                height: content.small ? 2 : 6
            }
            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: content.desktop ? 2 : 1
                columnSpacing: 24
                rowSpacing: content.small ? 6 : 8

                Repeater {
                    model: content.pageFeatures

                    Row {
                        id: featureRow

                        required property string modelData
                        required property int index
                        readonly property real value: content.shown((content.desktop ? 200 : 250) + (content.desktop ? 60 : 80) * index, 300)

                        spacing: 10
                        opacity: value
                        transform: Translate {
                            x: (1 - featureRow.value) * -16
                        }

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 7
                            height: 7
                            radius: 3.5
                            color: content.accent
                        }
                        Text {
                            text: featureRow.modelData
                            color: Theme.textPrimary
                            font: Theme.font(content.small ? 13 : 14, 500)
                        }
                    }
                }
            }
        }
    }
}
