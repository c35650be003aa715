import QtQuick
import app.core
import app.features.auth

// Password reset, step 1: the e-mail address or phone number to send a verification code to.
Item {
    id: page

    property string phoneOrEmail

    objectName: "forgotPasswordScreen"

    ForgotPasswordCubit {
        id: cubit
    }

    ActionToasts {
        status: cubit.status
        errorMessage: cubit.errorMessage
        successText: cubit.outcome === ForgotPasswordOutcome.OtpSent ? "OTP sent successfully" : ""
        successType: "info"
        onSucceeded: {
            if (cubit.outcome === ForgotPasswordOutcome.OtpSent)
                Router.go("/forgot-password-otp?phoneOrEmail=" + encodeURIComponent(cubit.phoneOrEmail));
        }
    }

    AuthPageLayout {
        anchors.fill: parent
        title: "Forgot Password"
        subtitle: "Enter your email or phone to reset your password."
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

                AuthTextField {
                    objectName: "forgotIdentifierField"
                    width: parent.width
                    label: "Email / Phone Number"
                    hint: "Enter email or phone number"
                    iconName: "email"
                    submitOnEnter: true
                    text: page.phoneOrEmail
                    onTextChanged: page.phoneOrEmail = text
                    onSubmitted: cubit.sendResetCode(page.phoneOrEmail)
                    Component.onCompleted: forceActiveFocus()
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
                    objectName: "sendResetCodeButton"
                    width: parent.width
                    label: "Send Verification Code"
                    loading: cubit.status === ActionStatus.Loading
                    onActivated: cubit.sendResetCode(page.phoneOrEmail)
                }
            }

            Item {
                width: 1
                height: 16
            }

            TextLink {
                objectName: "forgotBackToLoginLink"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Back to Login"
                onClicked: Router.go("/login")
            }

            Item {
                width: 1
                height: 8
            }
        }
    }
    // qmllint enable unqualified
}
