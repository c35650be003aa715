import QtQuick
import app.core

// The PIN lock card: a header with the status badge, the enabled or disabled banner, and the
// change and remove actions. Without a PIN only the header shows; while the PIN is required
// there is no removal.
Rectangle {
    id: card

    property bool hasPin: false
    property bool requireAppPin: false
    readonly property color green: Theme.successAdaptive

    signal changeClicked
    signal removeClicked

    implicitHeight: column.implicitHeight + 36
    radius: 22
    color: Theme.isDark ? Theme.card : Theme.surface
    border.width: 1
    border.color: Theme.borderSubtle

    Column {
        id: column

        x: 18
        y: 18
        width: parent.width - 36
        spacing: 14

        Row {
            width: parent.width
            spacing: 14

            Rectangle {
                width: 46
                height: 46
                radius: 14
                color: Theme.withAlpha(Theme.primary, 0.14)

                AppIcon {
                    anchors.centerIn: parent
                    name: "lock"
                    size: 24
                    color: Theme.primary
                }
            }

            Column {
                width: parent.width - 46 - parent.spacing
                spacing: 4

                Row {
                    width: parent.width
                    spacing: 8

                    Text {
                        text: qsTr("sec_pin_lock")
                        font: Theme.font(17, 900)
                        color: Theme.textPrimary
                    }

                    Rectangle {
                        id: badge

                        readonly property color tone: card.requireAppPin ? card.green : Theme.textSecondary

                        objectName: "securityStatusBadge"
                        visible: card.hasPin
                        anchors.verticalCenter: parent.verticalCenter
                        width: badgeRow.implicitWidth + 16
                        height: 22
                        radius: 20
                        color: Theme.withAlpha(tone, 0.14)

                        Row {
                            id: badgeRow

                            anchors.centerIn: parent
                            spacing: 5

                            Rectangle {
                                id: statusDot

                                anchors.verticalCenter: parent.verticalCenter
                                width: 7
                                height: 7
                                radius: 3.5
                                color: badge.tone
                                opacity: 0.55

                                SequentialAnimation {
                                    running: card.requireAppPin && badge.visible && !Theme.reducedMotion
                                    loops: Animation.Infinite

                                    NumberAnimation {
                                        target: statusDot
                                        property: "opacity"
                                        from: 0.55
                                        to: 1
                                        duration: 1400
                                    }
                                    NumberAnimation {
                                        target: statusDot
                                        property: "opacity"
                                        from: 1
                                        to: 0.55
                                        duration: 1400
                                    }
                                }
                            }

                            Text {
                                objectName: "securityStatusText"
                                text: card.requireAppPin ? qsTr("active") : qsTr("sec_deactivated")
                                font: Theme.font(11, 900)
                                color: badge.tone
                            }
                        }
                    }
                }

                Text {
                    width: parent.width
                    text: qsTr("sec_pin_lock_sub")
                    font: Theme.font(13)
                    color: Theme.textSecondary
                    wrapMode: Text.WordWrap
                }
            }
        }

        Rectangle {
            id: banner

            readonly property color tone: card.requireAppPin ? card.green : Theme.textSecondary

            objectName: card.requireAppPin ? "securityPinEnabledBanner" : "securityPinDisabledBanner"
            visible: card.hasPin
            width: parent.width
            height: bannerRow.implicitHeight + 24
            radius: 16
            color: Theme.withAlpha(tone, 0.10)

            Row {
                id: bannerRow

                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24
                spacing: 12

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.requireAppPin ? "verified_user" : "shield"
                    size: 24
                    color: banner.tone
                }

                Column {
                    width: parent.width - 24 - parent.spacing
                    spacing: 2

                    Text {
                        width: parent.width
                        text: card.requireAppPin ? qsTr("sec_pin_enabled") : qsTr("sec_pin_disabled")
                        font: Theme.font(14, 700)
                        color: Theme.textPrimary
                        wrapMode: Text.WordWrap
                    }

                    Text {
                        width: parent.width
                        text: card.requireAppPin ? qsTr("sec_pin_enabled_sub") : qsTr("sec_pin_disabled_sub")
                        font: Theme.font(12.5)
                        color: Theme.textSecondary
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }

        Rectangle {
            visible: card.hasPin
            width: parent.width
            height: 1
            color: Theme.divider
        }

        SecurityActionTile {
            objectName: "securityChangePin"
            visible: card.hasPin
            width: parent.width
            title: qsTr("sec_change_pin")
            subtitle: qsTr("sec_change_pin_sub")
            icon: "refresh"
            onClicked: card.changeClicked()
        }

        Rectangle {
            visible: card.hasPin && !card.requireAppPin
            x: 60
            width: parent.width - 60
            height: 1
            color: Theme.divider
        }

        SecurityActionTile {
            objectName: "securityRemovePin"
            visible: card.hasPin && !card.requireAppPin
            width: parent.width
            title: qsTr("sec_remove_pin")
            subtitle: qsTr("sec_remove_pin_sub")
            icon: "lock_open"
            destructive: true
            onClicked: card.removeClicked()
        }
    }
}
