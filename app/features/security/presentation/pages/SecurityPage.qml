import QtQuick
import app.core
import app.features.security

// The security settings: whether the app PIN is demanded at launch for the active shop, and
// changing or removing the PIN (in a bottom sheet with its own keypad). The outcomes show as
// toasts.
Item {
    id: page

    readonly property real sideInset: Responsive.isWide(width) ? 28 : 16

    function openSheet(mode: int) {
        const sheet = sheetComponent.createObject(page, {
                "mode": mode,
                "security": cubit
            }) as SecurityPinSheet;
        sheet.open();
    }

    objectName: "securityPage"
    Component.onCompleted: cubit.load()
    Component.onDestruction: cubit.close()

    SecurityCubit {
        id: cubit
    }
    ActionToasts {
        status: cubit.status
        errorMessage: cubit.errorMessage
    }
    ActionToasts {
        status: cubit.changeStatus
        errorMessage: cubit.changeErrorMessage
        successText: cubit.changeSuccessText
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    SecuritySkeletonLoader {
        objectName: "securitySkeleton"
        anchors.fill: parent
        visible: cubit.status === ActionStatus.Loading && !cubit.hasSettings
        sideInset: page.sideInset
        onBackClicked: Router.pop()
    }

    Text {
        objectName: "securityLoadError"
        anchors.centerIn: parent
        visible: !cubit.hasSettings && cubit.status !== ActionStatus.Loading && cubit.status !== ActionStatus.Initial
        text: qsTr("sec_load_error")
        font: Theme.font(15)
        color: Theme.textSecondary
    }

    Flickable {
        id: scroll

        objectName: "securityScroll"
        anchors.fill: parent
        visible: cubit.hasSettings
        contentWidth: width
        contentHeight: Math.max(height + 1, content.y + content.height + 28)
        topMargin: 0

        SecurityHeader {
            id: header

            // Pinned: it stays at the top while the content scrolls under it.
            y: scroll.contentY
            z: 1
            width: scroll.width
            collapse: Math.max(0, Math.min(1, scroll.contentY / 52))
            onBackClicked: Router.pop()
        }

        Column {
            id: content

            x: page.sideInset
            y: 108 + 8
            width: scroll.width - 2 * page.sideInset
            opacity: 0

            Component.onCompleted: entrance.start()

            NumberAnimation {
                id: entrance

                target: content
                property: "opacity"
                from: 0
                to: 1
                duration: Theme.reducedMotion ? 0 : 420
                easing.type: Easing.OutCubic
            }

            SecurityToggleCard {
                id: toggleCard

                objectName: "securityRequirePinCard"
                width: parent.width
                title: qsTr("sec_require_pin")
                subtitle: cubit.requireAppPin ? qsTr("sec_require_pin_on_sub") : qsTr("sec_require_pin_off_sub")
                icon: "shield"
                checked: cubit.requireAppPin
                tileName: "securityRequirePin"
                onToggled: value => {
                    if (cubit.canToggleRequirePin && cubit.status !== ActionStatus.Loading)
                        cubit.setRequireAppPin(value);
                }
            }

            Item {
                visible: !cubit.canToggleRequirePin
                width: 1
                height: 8
            }

            Text {
                objectName: "securityAdminOnlyNote"
                visible: !cubit.canToggleRequirePin
                width: parent.width
                text: qsTr("sec_require_pin_admin_only")
                font: Theme.font(12)
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }

            Item {
                width: 1
                height: 14
            }

            SecurityPinLockCard {
                objectName: "securityPinLockCard"
                width: parent.width
                hasPin: cubit.hasPin
                requireAppPin: cubit.requireAppPin
                onChangeClicked: page.openSheet(PinSheetModes.Change)
                onRemoveClicked: page.openSheet(PinSheetModes.Remove)
            }
        }
    }

    Component {
        id: sheetComponent

        SecurityPinSheet {
            onClosed: destroy()
        }
    }
}
