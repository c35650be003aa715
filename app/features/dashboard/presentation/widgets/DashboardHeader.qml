pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// The greeting card at the top of the home tab: avatar with initials (profile), greeting and
// name, the notification bell, the menu button (only with `showMenu`), and below them the shop
// chip (when a shop is named) and today's date.
Rectangle {
    id: header

    required property DashboardHomeModel home
    property bool showMenu: false
    // The loading skeleton's header has no bell action.
    property bool bellEnabled: true

    signal profileClicked
    signal notificationsClicked
    signal menuClicked

    objectName: "dashboardHeader"
    implicitHeight: column.implicitHeight + 32
    radius: 20
    color: Theme.surface
    border.width: 1
    border.color: Theme.borderSubtle

    Column {
        id: column

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 14

        Row {
            width: parent.width
            spacing: 12

            Item {
                objectName: "dashboardHeaderAvatar"
                width: 48
                height: 48

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Theme.primary

                    Text {
                        anchors.centerIn: parent
                        text: header.home.initials
                        font: Theme.font(17, 700)
                        color: Theme.onPrimary
                    }
                }
                Rectangle {
                    x: parent.width - 13
                    y: parent.height - 13
                    width: 12
                    height: 12
                    radius: 6
                    color: Theme.success
                    border.width: 2
                    border.color: Theme.surface
                }
                TapHandler {
                    onTapped: header.profileClicked()
                }
            }
            Column {
                width: parent.width - 48 - bell.width - (menuButton.visible ? menuButton.width + parent.spacing : 0) - 2 * parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    objectName: "dashboardGreeting"
                    width: parent.width
                    text: I18n.tr(header.home.greetingKey) + " 👋"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(13, 500)
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "dashboardHeaderName"
                    width: parent.width
                    text: header.home.displayName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(20, 800)
                    color: Theme.textPrimary
                }
            }
            HeaderSquareButton {
                id: bell

                objectName: "dashboardBell"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "notifications_none"
                showDot: true
                onClicked: {
                    if (header.bellEnabled)
                        header.notificationsClicked();
                }
            }
            HeaderSquareButton {
                id: menuButton

                objectName: "dashboardMenuButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: header.showMenu
                iconName: "menu"
                onClicked: header.menuClicked()
            }
        }
        Flickable {
            width: parent.width
            height: 32
            contentWidth: chips.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: chips

                spacing: 8

                // Narrow headers give the shop chip what the date leaves (its name scrolls).
                Rectangle {
                    objectName: "dashboardShopChip"
                    visible: header.home.headerShopName !== ""
                    width: Math.max(96, Math.min(220, column.width - dateChip.width - chips.spacing))
                    height: 32
                    radius: 10
                    color: Theme.withAlpha(DashboardPalette.color("cyan", Theme.isDark), 0.10)
                    clip: true

                    AppIcon {
                        id: storeIcon

                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        name: "store"
                        size: 16
                        color: DashboardPalette.color("cyan", Theme.isDark)
                    }
                    MarqueeText {
                        x: storeIcon.x + storeIcon.width + 6
                        width: parent.width - x - 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: header.home.headerShopName
                        color: DashboardPalette.color("cyan", Theme.isDark)
                    }
                }
                Rectangle {
                    id: dateChip

                    objectName: "dashboardDateChip"
                    width: dateRow.implicitWidth + 20
                    height: 32
                    radius: 10
                    color: Theme.surfaceMuted

                    Row {
                        id: dateRow

                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "calendar_today"
                            size: 15
                            color: Theme.textSecondary
                        }
                        Text {
                            objectName: "dashboardDate"
                            anchors.verticalCenter: parent.verticalCenter
                            text: header.home.dateText
                            font: Theme.font(12, 600)
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
    }
}
