import QtQuick
import app.core
import app.features.profile

// Edits one section of the store profile (personal and contact details with the address, store
// information with the logo, or business registration numbers) and saves it; the profile page
// then reloads.
Item {
    id: page

    property string section: "personal"
    readonly property ProfileCubit cubit: form.profileCubit
    readonly property profileView profile: cubit.profile
    readonly property string titleKey: section === "store" ? "store_info" : section === "business" ? "business_details" : "personal_contact_info"

    function scrollToFirstError() {
        const key = form.fields.firstError;
        for (let i = 0; i < fields.children.length; ++i) {
            const item = fields.children[i];
            if (item.objectName === "profileField_" + key) {
                const target = Math.max(0, Math.min(item.y + fields.y + card.y - scroll.height * 0.2, scroll.contentHeight - scroll.height));
                scrollAnimation.to = target;
                scrollAnimation.restart();
                return;
            }
        }
    }

    objectName: "editProfileSectionPage"
    Component.onCompleted: form.start()
    Component.onDestruction: form.close()

    ProfileSectionForm {
        id: form

        section: page.section
    }

    ActionToasts {
        status: form.status
        errorMessage: form.errorMessage
        successText: qsTr("update_success")
        onSucceeded: Router.pop()
    }

    Connections {
        target: form.fields

        function onErrorsChanged() {
            if (form.fields.firstError !== "")
                scrollLater.restart();
        }
    }

    // Scrolls once the fields show their messages and have taken their new heights.
    Timer {
        id: scrollLater

        interval: 1
        onTriggered: page.scrollToFirstError()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Rectangle {
        id: appBar

        width: parent.width
        height: 60
        color: Theme.surface

        PageHeader {
            objectName: "editProfileHeader"
            x: 8
            width: parent.width - 16
            height: parent.height
            backName: "editProfileBack"
            title: qsTr(page.titleKey)
            titleSize: 18
            onBackClicked: Router.pop()
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    BusySpinner {
        objectName: "editProfileLoading"
        anchors.centerIn: parent
        visible: !form.initialised || !page.cubit.hasProfile
        width: 36
        height: 36
        color: Theme.brandIndigo
    }

    Flickable {
        id: scroll

        objectName: "editProfileScroll"
        anchors.top: appBar.bottom
        anchors.bottom: saveBar.top
        width: parent.width
        visible: form.initialised && page.cubit.hasProfile
        contentWidth: width
        contentHeight: card.y + card.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        NumberAnimation {
            id: scrollAnimation

            target: scroll
            property: "contentY"
            duration: Theme.reducedMotion ? 0 : 300
            easing.type: Easing.InOutQuad
        }

        Rectangle {
            id: card

            x: (scroll.width - width) / 2
            y: 20
            width: Math.min(800, scroll.width - 32)
            height: fields.height + 40
            radius: 20
            color: Theme.card
            border.width: 1
            border.color: Theme.borderSubtle

            Column {
                id: fields

                x: 20
                y: 20
                width: card.width - 40
                spacing: 16

                ProfileShopLogoPicker {
                    visible: page.section === "store"
                    width: parent.width
                    avatar: false
                    cubit: page.cubit
                    logoUrl: page.profile.imageUrl
                    storeName: storeNameField.text.trim() !== "" ? storeNameField.text.trim() : page.profile.storeName

                    readonly property FormField storeNameField: form.fields.field("storeName")
                }

                // Personal and contact details.
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("ownerName")
                    namePrefix: "profile"
                    label: qsTr("owner_name")
                    required: true
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("phoneNumber")
                    namePrefix: "profile"
                    label: qsTr("phone_number")
                    required: true
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("alternatePhoneNumber")
                    namePrefix: "profile"
                    label: qsTr("alternate_phone")
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("email")
                    namePrefix: "profile"
                    label: qsTr("email")
                    required: true
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("website")
                    namePrefix: "profile"
                    label: qsTr("website")
                    inputMethodHints: Qt.ImhUrlCharactersOnly
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("supportPhone")
                    namePrefix: "profile"
                    label: qsTr("support_phone")
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("supportEmail")
                    namePrefix: "profile"
                    label: qsTr("support_email")
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
                Rectangle {
                    visible: page.section === "personal"
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("streetAddress")
                    namePrefix: "profile"
                    label: qsTr("street_address")
                    required: true
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("landmark")
                    namePrefix: "profile"
                    label: qsTr("landmark")
                }
                SearchableDropdown {
                    objectName: "profileField_state"
                    visible: page.section === "personal"
                    width: parent.width
                    label: qsTr("state")
                    hint: qsTr("state")
                    required: true
                    errorObjectName: "profileFieldError_state"
                    error: form.fields.field("state").error
                    model: form.places.states
                    value: form.places.stateId
                    emptyNotice: I18n.trArgs("list_empty_refresh", {
                        "name": qsTr("state")
                    })
                    onChosen: value => form.chooseState(value)
                }
                SearchableDropdown {
                    objectName: "profileField_city"
                    visible: page.section === "personal"
                    width: parent.width
                    label: qsTr("city")
                    hint: qsTr("city")
                    required: true
                    errorObjectName: "profileFieldError_city"
                    error: form.fields.field("city").error
                    model: form.places.cities
                    value: form.places.cityId
                    emptyNotice: I18n.trArgs("list_empty_refresh", {
                        "name": qsTr("city")
                    })
                    onChosen: value => form.chooseCity(value)
                }
                InlineLoadError {
                    objectName: "profileListError"
                    width: parent.width
                    message: page.section === "personal" ? form.places.errorMessage : ""
                    onRetryClicked: form.retryLists()
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("country")
                    namePrefix: "profile"
                    label: qsTr("country")
                    readOnly: true
                }
                FormTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    field: form.fields.field("pincode")
                    namePrefix: "profile"
                    label: qsTr("pincode")
                    required: true
                    inputMethodHints: Qt.ImhPreferNumbers
                }

                // Store information.
                FormTextField {
                    visible: page.section === "store"
                    width: parent.width
                    field: form.fields.field("storeName")
                    namePrefix: "profile"
                    label: qsTr("store_name")
                    required: true
                }
                SearchableDropdown {
                    objectName: "profileField_storeType"
                    visible: page.section === "store"
                    width: parent.width
                    label: qsTr("store_type")
                    hint: qsTr("store_type")
                    required: true
                    errorObjectName: "profileFieldError_storeType"
                    error: form.fields.field("storeType").error
                    model: form.storeTypes
                    value: form.fields.field("storeType").text
                    emptyNotice: I18n.trArgs("list_empty_refresh", {
                        "name": qsTr("store_type")
                    })
                    onChosen: value => form.chooseStoreType(value)
                }
                InlineLoadError {
                    objectName: "profileStoreTypeListError"
                    width: parent.width
                    message: page.section === "store" ? form.storeTypesErrorMessage : ""
                    onRetryClicked: form.retryLists()
                }
                FormTextField {
                    visible: page.section === "store"
                    width: parent.width
                    field: form.fields.field("tagline")
                    namePrefix: "profile"
                    label: qsTr("tagline")
                }
                FormTextField {
                    visible: page.section === "store"
                    width: parent.width
                    field: form.fields.field("description")
                    namePrefix: "profile"
                    label: qsTr("description")
                    lines: 4
                }

                // Business registration.
                FormTextField {
                    visible: page.section === "business"
                    width: parent.width
                    field: form.fields.field("businessRegistrationNumber")
                    namePrefix: "profile"
                    label: qsTr("business_reg_num")
                }
                FormTextField {
                    visible: page.section === "business"
                    width: parent.width
                    field: form.fields.field("gstNumber")
                    namePrefix: "profile"
                    label: qsTr("gst_number")
                }
                FormTextField {
                    visible: page.section === "business"
                    width: parent.width
                    field: form.fields.field("panNumber")
                    namePrefix: "profile"
                    label: qsTr("pan_number")
                }
                FormTextField {
                    visible: page.section === "business"
                    width: parent.width
                    field: form.fields.field("vatNumber")
                    namePrefix: "profile"
                    label: qsTr("vat_number")
                }
                FormTextField {
                    visible: page.section === "business"
                    width: parent.width
                    field: form.fields.field("fssaiNumber")
                    namePrefix: "profile"
                    label: qsTr("fssai_number")
                }
            }
        }
    }

    ProfileEditSaveBar {
        id: saveBar

        anchors.bottom: parent.bottom
        width: parent.width
        saving: page.cubit.saveStatus === ActionStatus.Loading || page.cubit.logoStatus === ActionStatus.Loading
        onSaveClicked: form.submit()
    }
}
