pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.notifications

// The signed-in user's notifications as cards under a collapsing header. The first load shows
// placeholder cards; a failed load with nothing to show shows the error and "Retry". Pulling
// the list down past its top, the header's refresh button or the refresh key load again.
Item {
    id: page

    readonly property real pullThreshold: 64

    objectName: "notificationPage"
    Component.onCompleted: cubit.load()
    Component.onDestruction: cubit.close()

    NotificationListingCubit {
        id: cubit
    }

    Shortcut {
        // Qt 6.4's type description does not expose the StandardKey enumeration.
        sequences: [StandardKey.Refresh] // qmllint disable unqualified
        enabled: cubit.body !== ListBody.Skeleton && cubit.body !== ListBody.Error && cubit.loading === ListLoad.None
        onActivated: cubit.load()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ListPage {
        anchors.fill: parent
        body: cubit.body
        centred: true
        messageWidth: Math.min(width - 48, 420)
        namePrefix: "notifications"
        errorName: "notificationsErrorPage"
        titleName: "notificationsErrorText"
        actionName: "notificationsRetryButton"
        errorText: cubit.errorMessage
        errorMessage: cubit.errorMessage
        failuresOverRows: cubit.failuresOverRows
        retryText: qsTr("retry")
        onRetry: cubit.load()

        skeleton: NotificationSkeletonLoader {
            anchors.fill: parent
            onBackClicked: Router.pop()
        }

        Flickable {
            id: scroll

            objectName: "notificationsList"
            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height + 1, cards.y + cards.height + 24)
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY < -page.pullThreshold && cubit.loading === ListLoad.None)
                cubit.load()

            Column {
                id: cards

                x: 16
                y: 100 + 16
                width: scroll.width - 32
                spacing: 16

                Repeater {
                    model: cubit.notifications

                    NotificationItemWidget {
                        required property var model

                        width: cards.width
                        notification: model
                    }
                }
            }
        }

        // Pull-to-refresh: shows how far the list is pulled, then spins while the load runs.
        Rectangle {
            objectName: "notificationsPullIndicator"
            readonly property real pull: Math.max(0, -scroll.contentY)
            readonly property bool refreshing: cubit.loading !== ListLoad.None

            anchors.horizontalCenter: parent.horizontalCenter
            y: 100 + Math.min(pull, page.pullThreshold) / 2 - 4
            z: 1
            width: 36
            height: 36
            radius: 18
            visible: refreshing || pull > 4
            color: Theme.card
            border.color: Theme.border

            AppIcon {
                id: pullIcon

                anchors.centerIn: parent
                name: "refresh"
                size: 22
                color: Theme.brandIndigo
                rotation: parent.refreshing ? 0 : parent.pull / page.pullThreshold * 270

                RotationAnimation on rotation  {
                    running: cubit.loading !== ListLoad.None && !Theme.reducedMotion
                    loops: Animation.Infinite
                    from: 0
                    to: 360
                    duration: 900
                }
            }
        }

        NotificationHeader {
            objectName: "notificationsHeader"
            width: parent.width
            height: Math.max(56, Math.min(100, 100 - scroll.contentY))
            z: 2
            refreshing: cubit.loading !== ListLoad.None
            onBackClicked: Router.pop()
            onRefreshClicked: cubit.load()
        }
    }
}
