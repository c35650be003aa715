import QtQuick
import app.core
import app.features.profile

// Changes the account password: the current one and the new one twice, checked here, then sent.
// After a success the screen says so and closes; the session stays as it is.
Item {
    id: page

    readonly property color accent: Theme.primary

    objectName: "profileResetPasswordPage"
    Component.onDestruction: cubit.close()

    ProfileResetPasswordCubit {
        id: cubit
    }

    ActionToasts {
        status: cubit.status
        errorMessage: cubit.errorMessage
        refusals: cubit.refusals
        successText: qsTr("profile_password_changed")
        onSucceeded: Router.pop()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    PageHeader {
        id: appBar

        objectName: "resetPasswordHeader"
        x: 8
        width: parent.width - 16
        height: 60
        backName: "resetPasswordBack"
        title: qsTr("profile_change_password")
        titleSize: 18
        onBackClicked: Router.pop()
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
                objectName: "currentPassword"
                width: parent.width
                label: qsTr("profile_current_password")
                hint: qsTr("profile_current_password_hint")
                formField: cubit.fields.field("current")
            }
            ProfilePasswordField {
                objectName: "newPassword"
                width: parent.width
                label: qsTr("profile_new_password")
                hint: qsTr("profile_new_password_hint")
                formField: cubit.fields.field("new")
            }
            ProfilePasswordField {
                objectName: "confirmPassword"
                width: parent.width
                label: qsTr("profile_confirm_password")
                hint: qsTr("profile_confirm_password_hint")
                formField: cubit.fields.field("confirm")
            }
            AppButton {
                objectName: "updatePasswordButton"
                width: parent.width
                enabled: cubit.status !== ActionStatus.Loading
                text: cubit.status === ActionStatus.Loading ? "" : qsTr("profile_update_password")
                onClicked: cubit.submit()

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
