import QtQuick
import app.core
import app.features.auth

// The PIN gate of a locked session: "Enter PIN" checks the app PIN; "Create App PIN" and
// "Confirm PIN" set one up when the user has none. The router leaves the gate once the session
// is unlocked; "Reset PIN" opens the PIN reset over the gate.
Item {
    id: page

    readonly property bool setupShown: cubit.modeShown === AppPinModes.Setup
    readonly property bool busy: cubit.status === ActionStatus.Loading

    signal shakeRequested

    objectName: "appPinScreen"
    // The router gives the page the focus: digits typed anywhere on it reach the keypad.
    Keys.onPressed: event => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            event.accepted = true;
            cubit.entry.press(String(event.key - Qt.Key_0));
        } else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
            event.accepted = true;
            cubit.entry.removeLast();
        }
    }
    Component.onCompleted: cubit.start()
    Component.onDestruction: cubit.close()

    AppPinCubit {
        id: cubit

        onShake: page.shakeRequested()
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
        animateBrand: false
        form: gateForm
    }

    // qmllint disable unqualified
    Component {
        id: gateForm

        AppPinEntryPanel {
            id: panel

            objectName: "appPinPanel"
            width: parent ? parent.width : 0
            title: !page.setupShown ? "Enter PIN" : cubit.confirming ? "Confirm PIN" : "Create App PIN"
            subtitle: !page.setupShown ? "Enter your 4-digit security PIN to unlock." : cubit.confirming ? "Re-enter your 4-digit PIN to confirm." : "Set a 4-digit PIN to secure your account."
            icon: page.setupShown ? "dialpad" : "lock"
            pinLength: cubit.entry.length
            isBusy: page.busy
            isSuccess: cubit.unlocked
            locked: cubit.lockedOut
            attemptsUsed: cubit.attemptsUsed
            maxAttempts: cubit.maxAttempts
            showAttempts: !page.setupShown
            compact: !Responsive.isWide(Window.width)
            animateEntrance: false
            footer: !page.setupShown && !cubit.unlocked ? resetLink : null
            onKeyPressed: digit => cubit.entry.press(digit)
            onDeletePressed: cubit.entry.removeLast()
            Component.onCompleted: forceActiveFocus()

            Connections {
                function onShakeRequested() {
                    panel.shake();
                }

                target: page
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: resetLink

        TextLink {
            objectName: "appPinResetButton"
            text: "Reset PIN"
            enabled: !page.busy
            onClicked: Router.push("/reset-app-pin")
        }
    }
    // qmllint enable unqualified
}
