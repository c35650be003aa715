import QtQuick
import app.core
import app.features.auth

// Sign-in and shop registration on one page: Login and Register tabs over one form area. The
// page keeps the typed texts, the country codes and the registration's state holders, so they
// survive a tab switch and a swap between the compact and the wide layout.
Item {
    id: page

    // 0 Login, 1 Register.
    property int initialTab: 0
    property int tabIndex: 0
    property string loginPhone
    property string loginPassword
    property string loginCountryCode: "+91"
    readonly property string loginError: loginCubit.errorMessage
    readonly property string registerFormPath: "features/auth/presentation/widgets/RegisterShopForm.qml"

    function switchTab(index: int) {
        if (index === tabIndex)
            return;
        tabIndex = index;
    }

    function submitLogin() {
        loginCubit.submitLogin(loginPassword, AuthKit.phoneIdentifier(loginCountryCode, loginPhone));
    }

    function openOtp() {
        const identifier = AuthKit.phoneIdentifier(loginCountryCode, loginPhone);
        if (loginCubit.checkPhoneForCode(identifier))
            Router.push("/otp?phone=" + encodeURIComponent(identifier));
    }

    // A sign-in or registration opened a session: the session state holder takes it, then the
    // app leaves for the PIN gate or the role's home.
    function completeAuth(cubit) {
        cubit.completeSignIn();
        Router.go(cubit.nextLocation);
    }

    objectName: "loginScreen"
    Component.onCompleted: tabIndex = Math.max(0, Math.min(1, initialTab))

    LoginFormCubit {
        id: loginCubit
    }
    // A refused sign-in shows under the form (loginError), not as a toast.
    ActionToasts {
        status: loginCubit.status
        onSucceeded: page.completeAuth(loginCubit)
    }

    RegisterPageState {
        id: registerHolders

        onRegistered: page.completeAuth(registerHolders.registerForm)
    }

    AuthPageLayout {
        anchors.fill: parent
        title: qsTr("signin_welcome")
        subtitle: qsTr("signin_subtitle")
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

                AuthTabSwitcher {
                    objectName: "authTabSwitcher"
                    width: parent.width
                    currentIndex: page.tabIndex
                    onTabChosen: index => page.switchTab(index)
                }
            }

            AuthFadeSlide {
                width: parent.width
                index: 2

                Item {
                    id: forms

                    width: parent.width
                    height: page.tabIndex === 0 ? loginForm.height : registerLoader.height

                    Column {
                        id: loginForm

                        width: parent.width
                        spacing: 16
                        visible: opacity > 0
                        opacity: page.tabIndex === 0 ? 1 : 0

                        Behavior on opacity {
                            NumberAnimation {
                                duration: Theme.reducedMotion ? 0 : 280
                                easing.type: page.tabIndex === 0 ? Easing.OutQuad : Easing.InQuad
                            }
                        }

                        AuthPhoneField {
                            id: phoneField

                            objectName: "loginPhoneField"
                            width: parent.width
                            countryCode: page.loginCountryCode
                            text: page.loginPhone
                            onTextChanged: page.loginPhone = text
                            onCodePicked: code => page.loginCountryCode = code
                            Component.onCompleted: forceActiveFocus()
                        }

                        AuthTextField {
                            objectName: "loginPasswordField"
                            width: parent.width
                            label: qsTr("signin_password")
                            hint: qsTr("signin_password_hint")
                            iconName: "lock"
                            isPassword: true
                            submitOnEnter: true
                            text: page.loginPassword
                            onTextChanged: page.loginPassword = text
                            onSubmitted: page.submitLogin()
                        }

                        Item {
                            width: parent.width
                            height: forgotLink.height

                            TextLink {
                                id: forgotLink

                                objectName: "forgotPasswordLink"
                                anchors.right: parent.right
                                text: qsTr("signin_forgot_password")
                                onClicked: Router.push("/forgot-password")
                            }
                        }

                        AuthErrorBanner {
                            objectName: "loginErrorBanner"
                            width: parent.width
                            visible: page.loginError !== ""
                            message: page.loginError
                        }

                        AuthButton {
                            objectName: "loginButton"
                            width: parent.width
                            label: qsTr("signin_login")
                            loading: loginCubit.status === ActionStatus.Loading
                            onActivated: page.submitLogin()
                        }

                        AuthOtpLink {
                            objectName: "loginWithOtpLink"
                            width: parent.width
                            isDisabled: loginCubit.status === ActionStatus.Loading
                            onTapped: page.openOtp()
                        }

                        AuthDivider {
                            width: parent.width
                        }

                        SocialLoginButton {
                            width: parent.width
                        }
                    }

                    Loader {
                        id: registerLoader

                        objectName: "registerFormLoader"
                        width: parent.width
                        visible: opacity > 0
                        opacity: page.tabIndex === 1 ? 1 : 0
                        active: page.tabIndex === 1 || status === Loader.Ready
                        Component.onCompleted: {
                            if (AuthKit.hasModuleFile(page.registerFormPath))
                                setSource(AuthKit.moduleFileUrl(page.registerFormPath), {
                                    holders: registerHolders
                                });
                        }

                        Behavior on opacity {
                            NumberAnimation {
                                duration: Theme.reducedMotion ? 0 : 280
                            }
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
