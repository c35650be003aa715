import QtQuick
import app.core
import app.features.auth

// Password reset, step 3: the new password twice. Without an identifier or a code (a route
// opened by hand) the screen shows nothing and leaves for the first step.
Item {
    id: page

    property string phoneOrEmail
    property string otp
    property string newPassword
    property string confirmation
    readonly property bool hasRoute: phoneOrEmail !== "" && otp !== ""

    function submit() {
        cubit.submitReset(newPassword, confirmation, otp, phoneOrEmail);
    }

    objectName: "resetPasswordScreen"
    Component.onCompleted: {
        if (!hasRoute)
            leaveTimer.start();
    }

    Timer {
        id: leaveTimer

        interval: 0
        onTriggered: {
            if (page.visible)
                Router.go("/forgot-password");
        }
    }

    ForgotPasswordCubit {
        id: cubit
    }

    ActionToasts {
        status: cubit.status
        errorMessage: cubit.errorMessage
        successText: "Password reset successful. Please login with your new password."
        successOptions: ({
                "title": "Success"
            })
        onSucceeded: {
            if (cubit.outcome === ForgotPasswordOutcome.ResetSuccess)
                Router.go("/login");
        }
    }

    AuthPageLayout {
        anchors.fill: parent
        visible: page.hasRoute
        title: "Reset Password"
        subtitle: "Create a new password for your account."
        form: formBody
    }

    // qmllint disable unqualified
    Component {
        id: formBody

        Column {
            width: parent ? parent.width : 0
            spacing: 0

            AuthFadeSlide {
                width: parent.width
                index: 1

                Column {
                    width: parent.width
                    spacing: 16

                    AuthTextField {
                        objectName: "newPasswordField"
                        width: parent.width
                        label: "New Password"
                        hint: "Enter your new password"
                        iconName: "lock"
                        isPassword: true
                        text: page.newPassword
                        onTextChanged: page.newPassword = text
                        Component.onCompleted: forceActiveFocus()
                    }

                    AuthTextField {
                        objectName: "confirmPasswordField"
                        width: parent.width
                        label: "Confirm Password"
                        hint: "Re-enter your new password"
                        iconName: "lock_outline"
                        isPassword: true
                        submitOnEnter: true
                        text: page.confirmation
                        onTextChanged: page.confirmation = text
                        onSubmitted: page.submit()
                    }
                }
            }

            Item {
                width: 1
                height: 24
            }

            AuthFadeSlide {
                width: parent.width
                index: 2

                AuthButton {
                    objectName: "resetPasswordButton"
                    width: parent.width
                    label: "Reset Password"
                    loading: cubit.status === ActionStatus.Loading
                    onActivated: page.submit()
                }
            }

            Item {
                width: 1
                height: 8
            }
        }
    }
    // qmllint enable unqualified
}
