import QtQuick
import app.core
import app.features.auth

// Password reset, step 2: the six-digit code sent to the identifier of the route. A focus scope:
// the page the router shows takes the focus, and hands it to the code's first box.
FocusScope {
    id: page

    property string phoneOrEmail
    property string code

    objectName: "forgotPasswordOtpScreen"

    ForgotPasswordCubit {
        id: cubit
    }

    ActionToasts {
        status: cubit.status
        errorMessage: cubit.errorMessage
        successText: cubit.outcome === ForgotPasswordOutcome.Resent ? "Verification code resent successfully" : ""
        successType: "info"
        onSucceeded: {
            if (cubit.outcome === ForgotPasswordOutcome.OtpVerified)
                Router.go("/reset-password", {
                        "phoneOrEmail": cubit.phoneOrEmail,
                        "otp": cubit.otp
                    });
        }
    }

    AuthPageLayout {
        anchors.fill: parent
        title: "Verify Code"
        subtitle: "Enter the 6-digit code sent to " + page.phoneOrEmail + "."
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

                OtpInputField {
                    objectName: "resetOtpInput"
                    width: parent.width
                    onCodeChanged: page.code = code
                    onSubmitted: cubit.verifyResetOtp(page.code, page.phoneOrEmail)
                    // A swap of layouts builds empty boxes.
                    Component.onCompleted: page.code = ""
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
                    objectName: "verifyResetCodeButton"
                    width: parent.width
                    label: "Verify Code"
                    loading: cubit.status === ActionStatus.Loading
                    onActivated: cubit.verifyResetOtp(page.code, page.phoneOrEmail)
                }
            }

            Item {
                width: 1
                height: 12
            }

            TextLink {
                objectName: "resendResetCodeLink"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Resend Code"
                enabled: cubit.status !== ActionStatus.Loading
                onClicked: cubit.resendResetCode(page.phoneOrEmail)
            }

            TextLink {
                objectName: "resetOtpBackToLoginLink"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Back to Login"
                enabled: cubit.status !== ActionStatus.Loading
                onClicked: Router.go("/login")
            }
        }
    }
    // qmllint enable unqualified
}
