import QtQuick
import app

// Edits one section of the store profile (personal and contact details with the address, store
// information with the logo, or business registration numbers) and saves it; the profile page
// then reloads.
Item {
    id: page

    property string section: "personal"
    readonly property ProfileCubit cubit: form.profileCubit
    readonly property var profile: cubit.profile
    readonly property var values: form.values
    readonly property string titleKey: section === "store" ? "store_info" : section === "business" ? "business_details" : "personal_contact_info"

    function scrollToFirstError() {
        const key = form.firstErrorField;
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

    ProfileSectionForm {
        id: form

        section: page.section
        onSaved: {
            ProfileEditEvents.sectionSaved(page.section);
            Router.pop();
        }
        onErrorsChanged: {
            if (firstErrorField !== "")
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

        BackButton {
            objectName: "editProfileBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            onClicked: Router.pop()
        }
        Text {
            x: 60
            width: parent.width - 120
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr(page.titleKey)
            font: Theme.font(18, 700)
            color: Theme.textPrimary
            elide: Text.ElideRight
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
            duration: 300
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
                    logoUrl: page.profile.imageUrl ?? ""
                    storeName: String(page.values.storeName ?? "").trim() !== "" ? String(page.values.storeName).trim() : page.profile.storeName ?? ""
                }

                // Personal and contact details.
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "ownerName"
                    labelKey: "owner_name"
                    isRequired: true
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "phoneNumber"
                    labelKey: "phone_number"
                    isRequired: true
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "alternatePhoneNumber"
                    labelKey: "alternate_phone"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "email"
                    labelKey: "email"
                    isRequired: true
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "website"
                    labelKey: "website"
                    inputMethodHints: Qt.ImhUrlCharactersOnly
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "supportPhone"
                    labelKey: "support_phone"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "supportEmail"
                    labelKey: "support_email"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
                Rectangle {
                    visible: page.section === "personal"
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "streetAddress"
                    labelKey: "street_address"
                    isRequired: true
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "landmark"
                    labelKey: "landmark"
                }
                ProfileSearchableDropdownField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "state"
                    labelKey: "state"
                    items: form.stateOptions
                    selectedId: form.selectedStateId
                    onChosen: id => form.chooseState(id)
                }
                ProfileSearchableDropdownField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "city"
                    labelKey: "city"
                    items: form.cityOptions
                    selectedId: form.selectedCityId
                    onChosen: id => form.chooseCity(id)
                }
                InlineLoadError {
                    objectName: "profileListError"
                    width: parent.width
                    message: page.section === "personal" ? form.listError : ""
                    onRetryClicked: form.retryLists()
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "country"
                    labelKey: "country"
                    readOnly: true
                }
                ProfileEditTextField {
                    visible: page.section === "personal"
                    width: parent.width
                    form: form
                    fieldKey: "pincode"
                    labelKey: "pincode"
                    isRequired: true
                    inputMethodHints: Qt.ImhPreferNumbers
                }

                // Store information.
                ProfileEditTextField {
                    visible: page.section === "store"
                    width: parent.width
                    form: form
                    fieldKey: "storeName"
                    labelKey: "store_name"
                    isRequired: true
                }
                ProfileSearchableDropdownField {
                    visible: page.section === "store"
                    width: parent.width
                    form: form
                    fieldKey: "storeType"
                    labelKey: "store_type"
                    items: form.storeTypeOptions
                    selectedId: form.selectedStoreTypeId
                    onChosen: id => form.chooseStoreType(id)
                }
                InlineLoadError {
                    objectName: "profileStoreTypeListError"
                    width: parent.width
                    message: page.section === "store" ? form.listError : ""
                    onRetryClicked: form.retryLists()
                }
                ProfileEditTextField {
                    visible: page.section === "store"
                    width: parent.width
                    form: form
                    fieldKey: "tagline"
                    labelKey: "tagline"
                }
                ProfileEditTextField {
                    visible: page.section === "store"
                    width: parent.width
                    form: form
                    fieldKey: "description"
                    labelKey: "description"
                    multiline: true
                }

                // Business registration.
                ProfileEditTextField {
                    visible: page.section === "business"
                    width: parent.width
                    form: form
                    fieldKey: "businessRegistrationNumber"
                    labelKey: "business_reg_num"
                }
                ProfileEditTextField {
                    visible: page.section === "business"
                    width: parent.width
                    form: form
                    fieldKey: "gstNumber"
                    labelKey: "gst_number"
                }
                ProfileEditTextField {
                    visible: page.section === "business"
                    width: parent.width
                    form: form
                    fieldKey: "panNumber"
                    labelKey: "pan_number"
                }
                ProfileEditTextField {
                    visible: page.section === "business"
                    width: parent.width
                    form: form
                    fieldKey: "vatNumber"
                    labelKey: "vat_number"
                }
                ProfileEditTextField {
                    visible: page.section === "business"
                    width: parent.width
                    form: form
                    fieldKey: "fssaiNumber"
                    labelKey: "fssai_number"
                }
            }
        }
    }

    ProfileEditSaveBar {
        id: saveBar

        anchors.bottom: parent.bottom
        width: parent.width
        saving: page.cubit.isSaving
        onSaveClicked: form.submit()
    }
}
