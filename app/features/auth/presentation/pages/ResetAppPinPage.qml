import QtQuick
import app.core
import app.features.auth

// The app PIN reset of a locked session, pushed over the PIN gate: the account identifier and
// password, then a new PIN entered twice. On success the router leaves for the home of the
// role; "Back to PIN" returns to the gate.
FocusScope {
    id: page

    property string identifier
    property string password
    readonly property bool busy: cubit.status === ActionStatus.Loading

    objectName: "resetAppPinPage"
    // On the PIN steps digits typed anywhere on the page reach the keypad.
    Keys.onPressed: event => {
        if (cubit.step === ResetAppPinSteps.Credentials)
            return;
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            event.accepted = true;
            cubit.entry.press(String(event.key - Qt.Key_0));
        } else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
            event.accepted = true;
            cubit.entry.removeLast();
        }
    }
    Component.onDestruction: cubit.close()

    ResetAppPinCubit {
        id: cubit
    }

    ActionToasts {
        status: cubit.status
        errorMessage: cubit.errorMessage
    }

    AuthPageLayout {
        id: frame

        anchors.fill: parent
        compactTop: 8
        cardWidth: frame.expanded ? 460 : 420
        cardOnCompact: true
        form: cubit.step === ResetAppPinSteps.Credentials ? credentialsStep : pinStep
    }

    // qmllint disable unqualified
    Component {
        id: credentialsStep

        Column {
            id: form

            readonly property bool compact: !Responsive.isWide(Window.width)
            readonly property real scale_: Responsive.scale(Window.width)

            function submit() {
                if (!page.busy)
                    cubit.submitCredentials(page.identifier.trim(), page.password);
            }

            width: parent ? parent.width : 0
            spacing: 0

            AuthFadeSlide {
                width: parent.width
                index: 0

                Loader {
                    width: parent.width
                    sourceComponent: form.compact ? compactHeading : wideHeading
                }
            }

            Item {
                width: 1
                height: (form.compact ? 24 : 28) * form.scale_
            }

            AuthTextField {
                objectName: "resetPinIdentifier"
                width: parent.width
                label: "Account Number"
                hint: "Phone or email"
                iconName: "alternate_email"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                text: page.identifier
                onTextChanged: page.identifier = text
                Component.onCompleted: input.forceActiveFocus()
            }

            Item {
                width: 1
                height: 16
            }

            AuthTextField {
                objectName: "resetPinPassword"
                width: parent.width
                label: "Password"
                hint: "Enter your password"
                iconName: "lock"
                isPassword: true
                submitOnEnter: true
                text: page.password
                onTextChanged: page.password = text
                onSubmitted: form.submit()
            }

            Item {
                width: 1
                height: 24
            }

            AuthButton {
                objectName: "resetPinContinue"
                width: parent.width
                label: "Continue"
                loading: page.busy
                onActivated: form.submit()
            }

            Item {
                width: 1
                height: 8
            }

            TextLink {
                objectName: "resetPinBackToPin"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Back to PIN"
                enabled: !page.busy
                onClicked: Router.pop()
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: compactHeading

        AuthLogoSection {
            title: "Reset PIN"
            subtitle: "Verify your account number and password to create a new PIN."
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: wideHeading

        AuthWideHeader {
            title: "Reset PIN"
            subtitle: "Verify your account number and password to create a new PIN."
            trailingGap: false
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: pinStep

        AppPinEntryPanel {
            readonly property bool creating: cubit.step === ResetAppPinSteps.CreatePin

            objectName: "resetPinPanel"
            width: parent ? parent.width : 0
            title: creating ? "Create New PIN" : "Confirm New PIN"
            subtitle: creating ? "Choose a new 4-digit PIN for your account." : "Re-enter your new 4-digit PIN to confirm."
            icon: creating ? "dialpad" : "verified_user"
            pinLength: cubit.entry.length
            isBusy: page.busy
            isSuccess: false
            showAttempts: false
            compact: !Responsive.isWide(Window.width)
            animateEntrance: true
            footer: creating ? backLink : changeLink
            onKeyPressed: digit => cubit.entry.press(digit)
            onDeletePressed: cubit.entry.removeLast()
            Component.onCompleted: forceActiveFocus()
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: backLink

        TextLink {
            objectName: "resetPinStepBack"
            text: "Back"
            enabled: !page.busy
            onClicked: cubit.goBackToCredentials()
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: changeLink

        TextLink {
            objectName: "resetPinChangePin"
            text: "Change PIN"
            enabled: !page.busy
            onClicked: cubit.restartPinEntry()
        }
    }
    // qmllint enable unqualified
}
