import QtQuick
import app.core
import app.features.profile

// The profile page's header card: the shop logo with its upload badge, the store's identity
// and the language and theme buttons.
Rectangle {
    id: header

    required property ProfileCubit cubit
    property bool compactWindow: false
    property bool expandedWindow: false
    readonly property profileView profile: cubit.profile
    readonly property real logoSize: compactWindow ? 84 : expandedWindow ? 100 : 92
    readonly property string tagline: header.profile.tagline.trim()

    signal languageClicked

    implicitHeight: Math.max(logo.height, identity.height, actions.height) + 48
    radius: 24
    color: Theme.card
    border.width: 1
    border.color: Theme.borderSubtle

    ProfileShopLogoPicker {
        id: logo

        x: 24
        y: header.expandedWindow ? (header.height - height) / 2 : 24
        cubit: header.cubit
        size: header.logoSize
        logoUrl: header.profile.imageUrl
        storeName: header.profile.storeName
    }

    Column {
        id: identity

        x: logo.x + logo.width + 20
        y: header.expandedWindow ? (header.height - height) / 2 : 24
        width: actions.x - x - (header.expandedWindow ? 20 : 12)
        spacing: 4

        Text {
            width: parent.width
            text: qsTr("store_profile")
            font: Theme.font(12, 700, I18n.letterSpacing(0.5))
            color: Theme.primary
            elide: Text.ElideRight
        }
        Text {
            objectName: "profileStoreName"
            width: parent.width
            text: header.profile.storeName
            font: Theme.font(header.compactWindow ? 22 : header.expandedWindow ? 26 : 24, 800)
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            visible: header.tagline !== ""
            text: header.tagline
            font: Theme.font(14)
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            objectName: "profileOwnerName"
            width: parent.width
            text: header.profile.ownerName
            font: Theme.font(14, 600)
            color: Theme.textSecondary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    Grid {
        id: actions

        x: header.width - width - 24
        y: header.expandedWindow ? (header.height - height) / 2 : 24
        columns: header.compactWindow ? 1 : 2
        spacing: 8

        Rectangle {
            objectName: "profileLanguageButton"
            width: 44
            height: 40
            radius: 12
            color: Theme.surfaceMuted
            border.width: 1
            border.color: Theme.border

            Text {
                anchors.centerIn: parent
                text: I18n.currentLanguageCode.toUpperCase()
                font: Theme.font(13, 800)
                color: Theme.textPrimary
            }
            TapHandler {
                onTapped: header.languageClicked()
            }
        }
        Rectangle {
            objectName: "profileThemeButton"
            width: 44
            height: 40
            radius: 12
            color: Theme.surfaceMuted
            border.width: 1
            border.color: Theme.border

            AppIcon {
                anchors.centerIn: parent
                name: Theme.isDark ? "dark_mode" : "light_mode"
                size: 20
                color: Theme.textPrimary
            }
            TapHandler {
                onTapped: Theme.cubit.toggleTheme()
            }
        }
    }
}
