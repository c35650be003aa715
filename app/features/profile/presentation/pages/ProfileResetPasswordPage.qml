import QtQuick
import app.core
import app.features.profile

// Changes the account password: the current one and the new one twice, checked here, then sent.
// After a success the screen says so and closes; the session stays as it is.
Item {
    id: page

    readonly property color accent: Theme.primary
    readonly property var fieldErrors: cubit.fieldErrors

    objectName: "profileResetPasswordPage"
    Component.onDestruction: cubit.close()

    ProfileResetPasswordCubit {
        id: cubit

        onChanged: Router.pop()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Item {
        id: appBar

        width: parent.width
        height: 60

        BackButton {
            objectName: "resetPasswordBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            onClicked: Router.pop()
        }
        Text {
            anchors.centerIn: parent
            text: qsTr("profile_change_password")
            font: Theme.font(18, 700)
            color: Theme.textPrimary
        }
    }

    Flickable {
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: form.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form

            x: (parent.width - width) / 2
            y: 24
            width: Math.min(520, page.width - 48)
            spacing: 18

            AppIcon {
                name: "lock_reset"
                size: 48
                color: page.accent
            }
            Text {
                width: parent.width
                text: qsTr("profile_create_new_password")
                font: Theme.font(22, 800)
                color: Theme.textPrimary
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("profile_new_password_note")
                font: Theme.font(14)
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
            ProfilePasswordField {
                id: current

                objectName: "currentPassword"
                width: parent.width
                label: qsTr("profile_current_password")
                hint: qsTr("profile_current_password_hint")
                errorText: page.fieldErrors.current ?? ""
            }
            ProfilePasswordField {
                id: fresh

                objectName: "newPassword"
                width: parent.width
                label: qsTr("profile_new_password")
                hint: qsTr("profile_new_password_hint")
                errorText: page.fieldErrors.new ?? ""
            }
            ProfilePasswordField {
                id: confirmation

                objectName: "confirmPassword"
                width: parent.width
                label: qsTr("profile_confirm_password")
                hint: qsTr("profile_confirm_password_hint")
                errorText: page.fieldErrors.confirm ?? ""
            }
            AppButton {
                objectName: "updatePasswordButton"
                width: parent.width
                enabled: cubit.status !== ActionStatus.Loading
                text: cubit.status === ActionStatus.Loading ? "" : qsTr("profile_update_password")
                onClicked: cubit.submit(current.text, fresh.text, confirmation.text)

                BusySpinner {
                    anchors.centerIn: parent
                    visible: cubit.status === ActionStatus.Loading
                    width: 20
                    height: 20
                }
            }
        }
    }
}
