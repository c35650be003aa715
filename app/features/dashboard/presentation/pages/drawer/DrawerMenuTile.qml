import QtQuick
import app.core
import app.features.dashboard

// One drawer entry: an icon box in the entry's accent, the title over a one-line subtitle, the
// badge pill, and a glowing dot while highlighted (else a chevron). Sign Out is drawn in the
// theme's error colour.
Item {
    id: tile

    // A menu entry of DashboardMenu.
    required property dashboardMenuEntry entry
    property bool highlighted: false
    readonly property bool pressed: tap.pressed
    readonly property color accent: entry.danger ? Theme.error : (entry.hasAccent ? entry.accent : Theme.primary)
    readonly property int changeMs: Theme.reducedMotion ? 0 : 180

    signal tapped

    objectName: "navEntry_" + entry.id
    implicitHeight: Math.max(64, content.implicitHeight + 18)

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 12
        color: tile.highlighted ? Theme.withAlpha(tile.accent, Theme.isDark ? 0.18 : 0.10) : tile.pressed ? Theme.withAlpha(tile.accent, 0.06) : "transparent"

        Behavior on color  {
            ColorAnimation {
                duration: tile.changeMs
                easing.type: Easing.OutQuad
            }
        }
    }
    // The accent bar on the leading edge of the highlighted entry.
    Rectangle {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 3
        height: parent.height - 20
        radius: 1.5
        color: tile.accent
        opacity: tile.highlighted ? 1 : 0

        Behavior on opacity  {
            NumberAnimation {
                duration: tile.changeMs
                easing.type: Easing.OutQuad
            }
        }
    }

    Row {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 14
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Rectangle {
            id: iconBox

            anchors.verticalCenter: parent.verticalCenter
            width: 42
            height: 42
            radius: 12
            color: tile.highlighted ? tile.accent : Theme.withAlpha(tile.accent, Theme.isDark ? 0.18 : 0.12)

            Behavior on color  {
                ColorAnimation {
                    duration: tile.changeMs
                    easing.type: Easing.OutQuad
                }
            }

            AppIcon {
                anchors.centerIn: parent
                name: tile.entry.icon
                size: 22
                color: tile.highlighted ? Theme.onPrimary : tile.accent
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - iconBox.width - trailing.width - 2 * content.spacing
            spacing: 1

            Row {
                width: parent.width
                spacing: 8

                Text {
                    id: title

                    objectName: "navEntryTitle"
                    width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + parent.spacing : 0))
                    text: I18n.tr(tile.entry.titleKey)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(15, tile.highlighted ? 800 : 600)
                    color: tile.entry.danger || tile.highlighted ? tile.accent : Theme.textPrimary
                }
                Rectangle {
                    id: badge

                    anchors.verticalCenter: title.verticalCenter
                    visible: tile.entry.badgeKey !== ""
                    width: badgeText.implicitWidth + 12
                    height: badgeText.implicitHeight + 4
                    radius: height / 2
                    color: tile.accent

                    Text {
                        id: badgeText

                        anchors.centerIn: parent
                        text: I18n.tr(tile.entry.badgeKey)
                        font: Theme.font(10, 800, I18n.letterSpacing(0.4))
                        color: Theme.onPrimary
                    }
                }
            }
            Text {
                objectName: "navEntrySubtitle"
                width: parent.width
                visible: tile.entry.subtitleKey !== ""
                text: I18n.tr(tile.entry.subtitleKey)
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.font(12, 500)
                color: tile.entry.danger ? Theme.withAlpha(Theme.error, 0.8) : Theme.textTertiary
            }
        }
        Item {
            id: trailing

            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20

            Rectangle {
                anchors.centerIn: parent
                visible: tile.highlighted
                width: 8
                height: 8
                radius: 4
                color: tile.accent

                SoftShadow {
                    anchors.fill: parent
                    z: -1
                    radius: 4
                    blur: 8
                    color: Theme.withAlpha(tile.accent, 0.7)
                }
            }
            AppIcon {
                anchors.centerIn: parent
                visible: !tile.highlighted
                name: "chevron_right"
                size: 18
                color: Theme.textTertiary
            }
        }
    }

    TapHandler {
        id: tap

        onTapped: tile.tapped()
    }
}
