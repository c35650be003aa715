import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app

// The Register tab: the owner's details, the shop and its optional location. The page hands
// itself in as `screen` and keeps the full name, e-mail, phone, country code, password and
// store type there, so they outlive this form; the shop name, address, pincode, pin, state and
// city live and die with the form.
Column {
    id: form

    // The sign-in page (LoginScreen); without one the form keeps those texts itself.
    property var screen: null
    readonly property var store: screen ? screen : ownStore
    readonly property bool loading: holders.registerForm.isLoading
    readonly property string errorText: holders.registerForm.errorMessage

    function submit() {
        const type = store.selectedStoreType;
        holders.submit(shopState, store.registerFullName, store.registerEmail, AuthKit.phoneIdentifier(store.registerCountryCode, store.registerPhone), store.registerPassword, type ? type.value : -1);
    }

    function openLocationPicker() {
        if (loading)
            return;
        locationPopup.open();
    }

    objectName: "registerShopForm"
    spacing: 16

    QtObject {
        id: ownStore

        property string registerFullName
        property string registerEmail
        property string registerPhone
        property string registerPassword
        property string registerCountryCode: "+91"
        property var selectedStoreType: null
    }

    RegisterPageState {
        id: holders
    }

    RegisterShopFormState {
        id: shopState

        shopForm: holders.shopForm
    }

    Connections {
        target: holders.registerForm

        function onStateChanged() {
            if (holders.registerForm.status === ActionStatus.Success) {
                holders.registerForm.completeSignIn();
                Router.go(holders.registerForm.nextLocation);
            }
        }
    }

    AuthTextField {
        objectName: "registerFullNameField"
        width: parent.width
        label: "Full name"
        hint: "Your name"
        iconName: "person"
        text: form.store.registerFullName
        onTextChanged: form.store.registerFullName = text
    }

    AuthTextField {
        objectName: "registerShopNameField"
        width: parent.width
        label: "Shop name *"
        hint: "Your store name"
        iconName: "storefront"
        text: shopState.shopName
        onTextChanged: shopState.shopName = text
    }

    AuthTextField {
        objectName: "registerEmailField"
        width: parent.width
        label: "Email"
        hint: "you@example.com"
        iconName: "email"
        inputMethodHints: Qt.ImhEmailCharactersOnly
        text: form.store.registerEmail
        onTextChanged: form.store.registerEmail = text
    }

    AuthDropdownField {
        objectName: "registerStoreTypeField"
        width: parent.width
        label: "Store Type"
        hint: holders.storeTypes.hint
        iconName: "category"
        options: holders.storeTypes.options
        value: form.store.selectedStoreType ? form.store.selectedStoreType.value : -1
        onChosen: option => form.store.selectedStoreType = option
    }

    AuthLoadError {
        objectName: "registerStoreTypeError"
        width: parent.width
        message: holders.storeTypes.errorMessage
        onRetryClicked: holders.storeTypes.retry()
    }

    AuthPhoneField {
        objectName: "registerPhoneField"
        width: parent.width
        countryCode: form.store.registerCountryCode
        text: form.store.registerPhone
        onTextChanged: form.store.registerPhone = text
        onCodePicked: code => form.store.registerCountryCode = code
    }

    AuthTextField {
        objectName: "registerPasswordField"
        width: parent.width
        label: "Password"
        hint: "Create a password"
        iconName: "lock"
        isPassword: true
        text: form.store.registerPassword
        onTextChanged: form.store.registerPassword = text
    }

    Text {
        text: "Shop location (optional)"
        font: Theme.font(14, 600)
        color: Theme.textPrimary
        textFormat: Text.PlainText
    }

    RegisterLocationTile {
        objectName: "registerLocationTile"
        width: parent.width
        text: shopState.locationText
        resolving: shopState.isResolving
        enabled: !form.loading
        onActivated: form.openLocationPicker()
    }

    AuthTextField {
        objectName: "registerAddressField"
        width: parent.width
        label: "Address"
        hint: "Street / area"
        iconName: "home"
        text: shopState.address
        onTextChanged: shopState.address = text
    }

    AuthDropdownField {
        objectName: "registerStateField"
        width: parent.width
        label: "State"
        hint: shopState.stateHint
        iconName: "map"
        options: holders.shopForm.stateOptions
        value: shopState.stateId
        onChosen: option => shopState.selectState(option ? option.value : -1)
    }

    AuthLoadError {
        objectName: "registerStateError"
        width: parent.width
        message: holders.shopForm.statesError
        onRetryClicked: holders.shopForm.startLoadStates()
    }

    AuthDropdownField {
        objectName: "registerCityField"
        width: parent.width
        label: "City"
        hint: shopState.cityHint
        iconName: "location_city"
        options: shopState.stateId >= 0 ? holders.shopForm.cityOptions : []
        value: shopState.cityId
        onChosen: option => shopState.selectCity(option ? option.value : -1)
    }

    AuthTextField {
        objectName: "registerPincodeField"
        width: parent.width
        label: "Pincode"
        hint: "6-digit pincode"
        iconName: "pin_drop"
        inputMethodHints: Qt.ImhDigitsOnly
        submitOnEnter: true
        text: shopState.pincode
        onTextChanged: shopState.pincode = text
        onSubmitted: form.submit()
    }

    AuthErrorBanner {
        objectName: "registerErrorBanner"
        width: parent.width
        visible: form.errorText !== ""
        message: form.errorText
    }

    AuthButton {
        objectName: "registerButton"
        width: parent.width
        label: "Register"
        loading: form.loading
        onActivated: form.submit()
    }

    // The location picker over the whole window; closing it any way but "Confirm" gives nothing.
    Popup {
        id: locationPopup

        parent: T.Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: true
        closePolicy: Popup.CloseOnEscape
        background: null

        contentItem: Loader {
            active: locationPopup.visible
            // qmllint disable unqualified
            sourceComponent: ShopLocationPicker {
                initialLatitude: shopState.hasPin ? shopState.latitude : undefined
                initialLongitude: shopState.hasPin ? shopState.longitude : undefined
                onDismissed: locationPopup.close()
                onConfirmed: (latitude, longitude) => {
                    locationPopup.close();
                    shopState.pinLocation(latitude, longitude);
                }
            }
            // qmllint enable unqualified
        }
    }
}
