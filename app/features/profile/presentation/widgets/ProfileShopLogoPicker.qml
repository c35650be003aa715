import QtQuick
import app.core
import app.features.profile

// The shop's logo with its upload action: a circular avatar (profile header) or a card with a
// button (store edit form). Picking and uploading run in the profile's state holder; while it
// saves, the actions are disabled and show a progress ring.
Item {
    id: picker

    required property ProfileCubit cubit
    property string logoUrl
    property string storeName
    property bool avatar: true
    property bool framed: true
    property real size: 92
    readonly property color accent: Theme.primary
    readonly property string initials: cubit.initials(storeName)
    // A section's save or this upload runs: the actions wait.
    readonly property bool busy: cubit.saveStatus === ActionStatus.Loading || cubit.logoStatus === ActionStatus.Loading

    implicitWidth: avatar ? size : 320
    implicitHeight: avatar ? size : cardRow.height + 32

    ActionToasts {
        status: picker.cubit.logoStatus
        errorMessage: picker.cubit.logoErrorMessage
        refusals: picker.cubit.logoRefusals
        successText: qsTr("shop_logo_upload_success")
    }

    // Avatar form.
    Rectangle {
        id: circle

        visible: picker.avatar
        width: picker.size
        height: picker.size
        radius: width / 2
        color: picker.framed ? Theme.surface : Theme.withAlpha(Theme.onPrimary, 0.10)
        border.width: picker.framed ? 2 : 0
        border.color: Theme.border

        ShopLogoImage {
            anchors.centerIn: parent
            size: picker.size - 4
            radius: size / 2
            logoUrl: picker.logoUrl
            initials: picker.initials
            backgroundColor: picker.framed ? Theme.withAlpha(picker.accent, Theme.isDark ? 0.22 : 0.12) : "transparent"
            textColor: picker.framed ? picker.accent : Theme.onPrimary
        }

        Rectangle {
            objectName: "profileLogoBadge"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 30
            height: 30
            radius: 15
            color: Theme.onPrimary
            border.width: 1
            border.color: Theme.withAlpha(Theme.scrim, 0.08)

            AppIcon {
                anchors.centerIn: parent
                visible: !picker.busy
                name: "photo_camera"
                size: 16
                color: Theme.brandIndigo
            }
            BusySpinner {
                anchors.centerIn: parent
                visible: picker.busy
                width: 16
                height: 16
                color: Theme.brandIndigo
            }
            TapHandler {
                enabled: !picker.busy
                onTapped: picker.cubit.pickAndUploadLogo()
            }
        }
    }

    // Card form.
    Rectangle {
        visible: !picker.avatar
        anchors.fill: parent
        radius: 16
        color: Theme.surfaceMuted
        border.width: 1
        border.color: Theme.borderSubtle

        Row {
            id: cardRow

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            ShopLogoImage {
                size: 72
                radius: 16
                logoUrl: picker.logoUrl
                initials: picker.initials
            }
            Column {
                width: cardRow.width - 88
                spacing: 4

                Text {
                    width: parent.width
                    text: qsTr("shop_logo")
                    font: Theme.font(15, 700)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: qsTr("shop_logo_sub")
                    font: Theme.font(12)
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
                AppButton {
                    objectName: "profileLogoButton"
                    variant: "outlined"
                    enabled: !picker.busy
                    iconName: picker.busy ? "" : (picker.logoUrl !== "" ? "edit" : "upload")
                    text: picker.busy ? "" : qsTr(picker.logoUrl !== "" ? "shop_logo_change" : "shop_logo_upload")
                    topPadding: 8
                    bottomPadding: 8
                    onClicked: picker.cubit.pickAndUploadLogo()

                    BusySpinner {
                        anchors.centerIn: parent
                        visible: picker.busy
                        width: 18
                        height: 18
                        color: picker.accent
                    }
                }
            }
        }
    }
}
