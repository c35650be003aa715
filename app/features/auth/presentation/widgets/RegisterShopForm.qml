import QtQuick
import app.core
import app.features.auth

// The Register tab: the owner's details, the shop and its optional location. Its input and
// state holders belong to the sign-in page (`holders`), so a rebuilt form shows them as they were.
Column {
    id: form

    required property RegisterPageState holders
    readonly property RegisterShopFormState input: holders.input
    readonly property bool loading: holders.registerForm.status === ActionStatus.Loading
    readonly property string errorText: holders.registerForm.errorMessage

    function openLocationPicker() {
        if (loading)
            return;
        locationPopup.openAt(form.input.hasPin, form.input.latitude, form.input.longitude);
    }

    objectName: "registerShopForm"
    spacing: 16

    AuthTextField {
        objectName: "registerFullNameField"
        width: parent.width
        label: "Full name"
        hint: "Your name"
        iconName: "person"
        text: form.input.fullName
        onTextChanged: form.input.fullName = text
    }

    AuthTextField {
        objectName: "registerShopNameField"
        width: parent.width
        label: "Shop name *"
        hint: "Your store name"
        iconName: "storefront"
        text: form.input.shopName
        onTextChanged: form.input.shopName = text
    }

    AuthTextField {
        objectName: "registerEmailField"
        width: parent.width
        label: "Email"
        hint: "you@example.com"
        iconName: "email"
        inputMethodHints: Qt.ImhEmailCharactersOnly
        text: form.input.email
        onTextChanged: form.input.email = text
    }

    SearchableDropdown {
        objectName: "registerStoreTypeField"
        width: parent.width
        label: "Store Type"
        hint: form.holders.storeTypes.hint
        iconName: "category"
        model: form.holders.storeTypes.choices
        value: form.input.storeTypeId
        onChosen: value => form.input.storeTypeId = value
    }

    InlineLoadError {
        objectName: "registerStoreTypeError"
        width: parent.width
        message: form.holders.storeTypes.errorMessage
        onRetryClicked: form.holders.storeTypes.retry()
    }

    AuthPhoneField {
        objectName: "registerPhoneField"
        width: parent.width
        countryCode: form.input.countryCode
        text: form.input.phone
        onTextChanged: form.input.phone = text
        onCodePicked: code => form.input.countryCode = code
    }

    AuthTextField {
        objectName: "registerPasswordField"
        width: parent.width
        label: "Password"
        hint: "Create a password"
        iconName: "lock"
        isPassword: true
        text: form.input.password
        onTextChanged: form.input.password = text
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
        text: form.input.locationText
        resolving: form.input.resolveStatus === ActionStatus.Loading
        enabled: !form.loading
        onActivated: form.openLocationPicker()
    }

    AuthTextField {
        objectName: "registerAddressField"
        width: parent.width
        label: "Address"
        hint: "Street / area"
        iconName: "home"
        text: form.input.address
        onTextChanged: form.input.address = text
    }

    SearchableDropdown {
        objectName: "registerStateField"
        width: parent.width
        label: "State"
        hint: form.input.stateHint
        iconName: "map"
        model: form.holders.places.states
        value: form.holders.places.stateId
        onChosen: value => form.holders.places.selectState(value)
    }

    InlineLoadError {
        objectName: "registerStateError"
        width: parent.width
        message: form.holders.places.statesErrorMessage
        onRetryClicked: form.holders.places.retry()
    }

    SearchableDropdown {
        objectName: "registerCityField"
        width: parent.width
        label: "City"
        hint: form.input.cityHint
        iconName: "location_city"
        model: form.holders.places.cities
        value: form.holders.places.cityId
        onChosen: value => form.holders.places.selectCity(value)
    }

    InlineLoadError {
        objectName: "registerCityError"
        width: parent.width
        message: form.holders.places.citiesErrorMessage
        onRetryClicked: form.holders.places.retry()
    }

    AuthTextField {
        objectName: "registerPincodeField"
        width: parent.width
        label: "Pincode"
        hint: "6-digit pincode"
        iconName: "pin_drop"
        inputMethodHints: Qt.ImhDigitsOnly
        submitOnEnter: true
        text: form.input.pincode
        onTextChanged: form.input.pincode = text
        onSubmitted: form.holders.submit()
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
        onActivated: form.holders.submit()
    }

    LocationPickerPopup {
        id: locationPopup

        onPicked: (latitude, longitude) => form.input.pinLocation(latitude, longitude)
    }
}
