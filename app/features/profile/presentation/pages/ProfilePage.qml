import QtQuick
import app.core
import app.features.profile

// The store profile: the header with the logo, identity, language and theme; the personal, store
// and business cards with their edit buttons; store settings; the account actions (security,
// password, deletion steps, sign-out); the legal pages and the version. The route "/profile" and
// the dashboard's profile tab both show it. When the store's details cannot be read, their error
// with Retry takes the place of the header and the three cards, and the rest stays usable.
Item {
    id: page

    readonly property bool compactWindow: !Responsive.isWide(width)
    readonly property bool expandedWindow: Responsive.isExpanded(width)
    readonly property real sideInset: compactWindow ? 16 : expandedWindow ? 40 : 32
    readonly property int layoutColumns: width >= 1200 ? 3 : compactWindow ? 1 : 2
    // The profile's load or the deletion steps' fetch runs: the skeleton shows.
    readonly property bool loading: cubit.status === ActionStatus.Loading || cubit.deletionStepsStatus === ActionStatus.Loading
    readonly property color accent: Theme.primary
    // The loaded profile's fields by name (see ProfileCubit.profile).
    readonly property profileView profile: cubit.profile

    function openTile(name: string) {
        switch (name) {
        case "receiptSettings":
            Router.push("/receipt-settings");
            break;
        case "localization":
            I18n.showLanguagePicker(page);
            break;
        case "contact":
            Router.push("/help-support");
            break;
        case "security":
            Router.push("/settings/security");
            break;
        case "resetPassword":
            Router.push("/profile-reset-password");
            break;
        case "deleteAccount":
            cubit.requestDeletionSteps();
            break;
        case "privacy":
            legal.open("legal/privacy-policy", qsTr("help_privacy"), Theme.isDark);
            break;
        case "terms":
            legal.open("legal/terms-and-conditions", qsTr("profile_terms"), Theme.isDark);
            break;
        }
    }

    objectName: "profilePage"
    Component.onCompleted: {
        cubit.followChanges();
        cubit.load();
    }
    Component.onDestruction: {
        cubit.close();
        legal.close();
    }

    ProfileCubit {
        id: cubit

        onDeletionStepsReady: (steps, note) => {
            deleteDialog.steps = steps;
            deleteDialog.note = note;
            deleteDialog.open();
        }
    }
    LegalPageLoader {
        id: legal

        onHtmlReady: (title, html) => {
            legalDialog.title = title;
            legalDialog.html = html;
            legalDialog.open();
        }
    }
    ActionToasts {
        status: legal.status
        errorMessage: legal.errorMessage
    }
    ActionToasts {
        status: cubit.deletionStepsStatus
        errorMessage: cubit.deletionStepsErrorMessage
    }
    SignOutAction {
        id: signOut
    }

    Rectangle {
        anchors.fill: parent
        color: GlassNavScope.isActive || page.expandedWindow ? "transparent" : Theme.background
    }

    ProfileSkeletonLoader {
        anchors.fill: parent
        visible: page.loading
        compactWindow: page.compactWindow
        sideInset: page.sideInset
    }

    Flickable {
        id: scroll

        objectName: "profileScroll"
        anchors.fill: parent
        visible: !page.loading
        contentWidth: width
        contentHeight: Math.max(height + 1, body.y + body.height + 40 + GlassNavScope.scrollPadding)
        onDragEnded: {
            if (contentY < -72)
                cubit.load();
        }

        Item {
            id: body

            readonly property real contentWidth: Math.min(1400, scroll.width) - 2 * page.sideInset

            x: (scroll.width - Math.min(1400, scroll.width)) / 2 + page.sideInset
            y: 16
            width: contentWidth
            height: columns.y + columns.height

            ProfileHeroHeader {
                id: hero

                visible: cubit.hasProfile
                width: body.width
                cubit: cubit
                compactWindow: page.compactWindow
                expandedWindow: page.expandedWindow
                onLanguageClicked: I18n.showLanguagePicker(page)
            }

            Item {
                id: columns

                readonly property real gap: page.layoutColumns === 3 ? 28 : page.layoutColumns === 2 ? 24 : 20
                readonly property real firstWidth: page.layoutColumns === 3 ? (width - 2 * gap) * 5 / 11 : page.layoutColumns === 2 ? (width - gap) * 0.6 : width
                readonly property real otherWidth: page.layoutColumns === 3 ? (width - 2 * gap) * 3 / 11 : page.layoutColumns === 2 ? (width - gap) * 0.4 : width

                y: hero.visible ? hero.height + 28 : 0
                width: body.width
                height: Math.max(details.y + details.height, settings.y + settings.height, account.y + account.height)

                Column {
                    id: details

                    width: columns.firstWidth
                    spacing: 20

                    ProfileCard {
                        visible: !cubit.hasProfile
                        width: parent.width
                        title: qsTr("store_info")
                        iconName: "store"

                        ErrorRetryView {
                            objectName: "profileLoadError"
                            width: parent.width
                            visible: cubit.errorMessage !== ""
                            message: cubit.errorMessage
                            onRetryClicked: cubit.load()
                        }
                        Text {
                            width: parent.width
                            visible: cubit.errorMessage === ""
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("profile_not_found")
                            font: Theme.font(15)
                            color: Theme.textSecondary
                            wrapMode: Text.WordWrap
                        }
                    }
                    ProfileDetailsGridCard {
                        visible: cubit.hasProfile
                        width: parent.width
                        section: "personal"
                        title: qsTr("personal_contact_info")
                        iconName: "person"
                        compactWindow: page.compactWindow
                        expandedWindow: page.expandedWindow
                        chips: [
                            {
                                "label": "owner_name",
                                "value": page.profile.ownerName,
                                "icon": "badge",
                                "fullWidth": false
                            },
                            {
                                "label": "phone_number",
                                "value": page.profile.phoneNumber,
                                "icon": "phone",
                                "fullWidth": false
                            },
                            {
                                "label": "alternate_phone",
                                "value": page.profile.alternatePhoneNumber,
                                "icon": "phone_android",
                                "fullWidth": false
                            },
                            {
                                "label": "email",
                                "value": page.profile.email,
                                "icon": "mail",
                                "fullWidth": false
                            },
                            {
                                "label": "website",
                                "value": page.profile.website,
                                "icon": "language",
                                "fullWidth": false
                            },
                            {
                                "label": "support_phone",
                                "value": page.profile.supportPhone,
                                "icon": "support_agent",
                                "fullWidth": false
                            },
                            {
                                "label": "support_email",
                                "value": page.profile.supportEmail,
                                "icon": "alternate_email",
                                "fullWidth": false
                            },
                            {
                                "label": "address",
                                "value": page.profile.fullAddress,
                                "icon": "location_on",
                                "fullWidth": true,
                                "emptyText": qsTr("profile_add_address")
                            }
                        ]
                        onEditClicked: Router.push("/profile/edit/personal")
                    }
                    ProfileDetailsGridCard {
                        visible: cubit.hasProfile
                        width: parent.width
                        section: "store"
                        title: qsTr("store_info")
                        iconName: "store"
                        compactWindow: page.compactWindow
                        expandedWindow: page.expandedWindow
                        chips: [
                            {
                                "label": "store_name",
                                "value": page.profile.storeName,
                                "icon": "storefront",
                                "fullWidth": false
                            },
                            {
                                "label": "store_type",
                                "value": page.profile.storeType,
                                "icon": "category",
                                "fullWidth": false,
                                "emptyText": "\u2014"
                            },
                            {
                                "label": "tagline",
                                "value": page.profile.tagline,
                                "icon": "format_quote",
                                "fullWidth": false
                            },
                            {
                                "label": "description",
                                "value": page.profile.description,
                                "icon": "notes",
                                "fullWidth": true
                            }
                        ]
                        onEditClicked: Router.push("/profile/edit/store")
                    }
                    ProfileDetailsGridCard {
                        visible: cubit.hasProfile
                        width: parent.width
                        section: "business"
                        title: qsTr("business_details")
                        iconName: "domain"
                        compactWindow: page.compactWindow
                        expandedWindow: page.expandedWindow
                        chips: [
                            {
                                "label": "gst_number",
                                "value": page.profile.gstNumber,
                                "icon": "receipt_long",
                                "fullWidth": false
                            },
                            {
                                "label": "pan_number",
                                "value": page.profile.panNumber,
                                "icon": "credit_card",
                                "fullWidth": false
                            },
                            {
                                "label": "business_reg_num",
                                "value": page.profile.businessRegistrationNumber,
                                "icon": "assignment",
                                "fullWidth": false
                            },
                            {
                                "label": "fssai_number",
                                "value": page.profile.fssaiNumber,
                                "icon": "verified",
                                "fullWidth": false
                            },
                            {
                                "label": "vat_number",
                                "value": page.profile.vatNumber,
                                "icon": "percent",
                                "fullWidth": false
                            }
                        ]
                        onEditClicked: Router.push("/profile/edit/business")
                    }
                }

                ProfileMenuListCard {
                    id: settings

                    x: page.layoutColumns === 1 ? 0 : columns.firstWidth + columns.gap
                    y: page.layoutColumns === 1 ? details.height + columns.gap : 0
                    width: columns.otherWidth
                    title: qsTr("profile_store_settings")
                    subtitle: qsTr("profile_store_settings_sub")
                    iconName: "tune"
                    gridOnExpanded: page.layoutColumns === 3
                    expandedWindow: page.expandedWindow
                    tiles: [
                        {
                            "name": "receiptSettings",
                            "title": qsTr("receipt_settings"),
                            "subtitle": qsTr("receipt_settings_sub"),
                            "icon": "receipt",
                            "accent": Theme.successAdaptive
                        },
                        {
                            "name": "localization",
                            "title": qsTr("localization_settings"),
                            "subtitle": I18n.currentLanguageCode === "hi" ? qsTr("language_hindi") : qsTr("language_english"),
                            "icon": "translate",
                            "accent": page.accent
                        },
                        {
                            "name": "contact",
                            "title": qsTr("contact_info"),
                            "subtitle": qsTr("profile_contact_sub"),
                            "icon": "support_agent",
                            "accent": Theme.violet
                        }
                    ]
                    onTileClicked: name => page.openTile(name)
                }

                Column {
                    id: account

                    x: page.layoutColumns === 3 ? columns.firstWidth + columns.otherWidth + 2 * columns.gap : settings.x
                    y: page.layoutColumns === 3 ? 0 : settings.y + settings.height + columns.gap
                    width: columns.otherWidth
                    spacing: 20

                    ProfileMenuListCard {
                        width: parent.width
                        title: qsTr("sec_account")
                        subtitle: qsTr("sec_account_subtitle")
                        iconName: "shield"
                        gridOnExpanded: page.layoutColumns === 3
                        expandedWindow: page.expandedWindow
                        tiles: [
                            {
                                "name": "security",
                                "title": qsTr("security"),
                                "subtitle": qsTr("sec_subtitle_pin"),
                                "icon": "lock",
                                "accent": page.accent
                            },
                            {
                                "name": "resetPassword",
                                "title": qsTr("profile_reset_password"),
                                "subtitle": qsTr("profile_reset_password_sub"),
                                "icon": "password",
                                "accent": Theme.violet
                            },
                            {
                                "name": "deleteAccount",
                                "title": qsTr("profile_delete_account"),
                                "subtitle": qsTr("profile_delete_account_sub"),
                                "icon": "delete_forever",
                                "destructive": true
                            }
                        ]
                        onTileClicked: name => page.openTile(name)
                    }

                    AppButton {
                        id: signOutButton

                        objectName: "profileSignOut"
                        width: parent.width
                        iconName: "logout"
                        text: qsTr("sec_sign_out")
                        background: Rectangle {
                            radius: 14
                            color: signOutButton.down ? Qt.darker(Theme.error, 1.1) : Theme.error
                        }
                        onClicked: signOutDialog.open()
                    }

                    ProfileMenuListCard {
                        width: parent.width
                        title: qsTr("profile_legal")
                        iconName: "gavel"
                        gridOnExpanded: page.layoutColumns === 3
                        expandedWindow: page.expandedWindow
                        tiles: [
                            {
                                "name": "privacy",
                                "title": qsTr("help_privacy"),
                                "subtitle": qsTr("profile_privacy_sub"),
                                "icon": "privacy_tip",
                                "accent": page.accent
                            },
                            {
                                "name": "terms",
                                "title": qsTr("profile_terms"),
                                "subtitle": qsTr("profile_terms_sub"),
                                "icon": "description",
                                "accent": page.accent
                            }
                        ]
                        onTileClicked: name => page.openTile(name)
                    }

                    Text {
                        width: parent.width
                        topPadding: page.layoutColumns === 1 ? 16 : 0
                        horizontalAlignment: page.layoutColumns === 3 ? Text.AlignHCenter : Text.AlignLeft
                        text: "Quillo v1.0.0"
                        font: Theme.font(12)
                        color: Theme.textTertiary
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        visible: legal.status === ActionStatus.Loading
        width: 72
        height: 72
        radius: 16
        color: Theme.surface

        BusySpinner {
            anchors.centerIn: parent
            width: 32
            height: 32
            color: page.accent
        }
    }

    SignOutDialog {
        id: signOutDialog

        onConfirmed: signOut.signOut()
    }
    DeleteAccountDialog {
        id: deleteDialog
    }
    LegalPageDialog {
        id: legalDialog
    }
}
