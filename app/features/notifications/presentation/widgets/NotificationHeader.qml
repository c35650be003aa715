import QtQuick
import app.core

// The indigo bar of the notifications screen with rounded lower corners around the page header:
// the back arrow, the title (18 px while the bar is taller than 86 px, else 15 px) and a refresh
// button that spins while a load runs. The page sets its height between 100 and 56 as the list scrolls.
Item {
    id: header

    property bool refreshing: false
    property bool showRefresh: true
    readonly property color barColor: Theme.deepIndigo

    signal backClicked
    signal refreshClicked

    height: 100

    Rectangle {
        anchors.fill: parent
        color: header.barColor
        radius: 24

        Rectangle {
            width: parent.width
            height: 24
            color: header.barColor
        }
    }

    PageHeader {
        id: row

        objectName: "notifications"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        backName: "notificationsBackButton"
        tint: Theme.onPrimary
        title: qsTr("notifications_title")
        // 18 px while the bar is taller than 86 px.
        titleSize: header.height > 86 ? 18 : 15
        onBackClicked: header.backClicked()

        Rectangle {
            objectName: "notificationsRefreshButton"
            width: 40
            height: 40
            radius: 20
            visible: header.showRefresh
            color: Theme.withAlpha(Theme.onPrimary, refreshTap.pressed ? 0.2 : 0)

            AppIcon {
                id: refreshIcon

                anchors.centerIn: parent
                name: "refresh"
                size: 22
                color: Theme.onPrimary

                RotationAnimation on rotation  {
                    running: header.refreshing && !Theme.reducedMotion
                    loops: Animation.Infinite
                    from: 0
                    to: 360
                    duration: 900
                    onRunningChanged: if (!running)
                        refreshIcon.rotation = 0
                }
            }

            TapHandler {
                id: refreshTap

                enabled: !header.refreshing
                onTapped: header.refreshClicked()
            }
        }
    }
}
