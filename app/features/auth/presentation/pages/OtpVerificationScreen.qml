import QtQuick
import app.core
import app.features.auth

// One-time-code sign-in: asks the service for a code as soon as it opens, takes the six digits
// and verifies them. Outcomes show as toasts. A focus scope: the page the router shows takes the
// focus, and hands it to the code's first box.
FocusScope {
    id: page

    // The country code, a blank and the number, as the sign-in page passes it.
    property string phone
    property string code

    objectName: "otpVerificationScreen"
    Component.onCompleted: cubit.sendInitialOtp(phone)

    OtpVerificationCubit {
        id: cubit
    }

    ActionToasts {
        status: cubit.status
        errorMessage: cubit.errorMessage
        successText: cubit.resent ? "OTP resent successfully" : "OTP verified"
        successType: cubit.resent ? "info" : "success"
        successOptions: cubit.resent ? ({}) : ({
                "title": "You're all set",
                "incoming": "flip3D",
                "outgoing": "slideVertical",
                "position": "top"
            })
        onSucceeded: {
            if (!cubit.resent) {
                cubit.completeSignIn();
                Router.go(cubit.nextLocation);
            }
        }
    }

    AuthPageLayout {
        anchors.fill: parent
        title: "Verify OTP"
        subtitle: "Enter the 6-digit code sent to " + page.phone + "."
        form: formBody
    }

    // qmllint disable unqualified
    Component {
        id: formBody

        Column {
            width: parent ? parent.width : 0
            spacing: 20

            AuthFadeSlide {
                width: parent.width
                index: 1

                OtpInputField {
                    objectName: "otpInput"
                    width: parent.width
                    onCodeChanged: page.code = code
                    // A swap of layouts builds empty boxes.
                    Component.onCompleted: page.code = ""
                    onSubmitted: cubit.verifyOtp(page.code, page.phone)
                }
            }

            AuthFadeSlide {
                width: parent.width
                index: 2

                AuthButton {
                    objectName: "otpVerifyButton"
                    width: parent.width
                    label: "Verify"
                    loading: cubit.status === ActionStatus.Loading
                    onActivated: cubit.verifyOtp(page.code, page.phone)
                }
            }

            Column {
                width: parent.width

                TextLink {
                    objectName: "otpResendLink"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Resend OTP"
                    enabled: cubit.status !== ActionStatus.Loading
                    onClicked: cubit.resendOtp(page.phone)
                }

                TextLink {
                    objectName: "otpBackToLoginLink"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Back To Login"
                    enabled: cubit.status !== ActionStatus.Loading
                    onClicked: Router.go("/login")
                }
            }
        }
    }
    // qmllint enable unqualified
}
