import QtQuick
import app.core
import app.features.pos

// The root view every screen lives under. It makes the theme state holder for the process and
// hands it to Theme, so every colour follows the stored theme mode from the first frame.
Item {
    id: root

    readonly property AppThemeCubit appTheme: AppThemeCubit {
    }
    // The counter's outcomes that may outlive the screen that started them.
    readonly property SaleOutcomes saleOutcomes: SaleOutcomes {
    }

    // The language the views show. Reading it here makes the I18n helpers with the root view
    // rather than in the middle of building the first page that uses them.
    readonly property string languageCode: I18n.currentLanguageCode

    objectName: "quilloApp"

    // Qt Quick Controls used directly take their colours from the theme too.
    palette.window: Theme.background
    palette.windowText: Theme.textPrimary
    palette.base: Theme.surface
    palette.alternateBase: Theme.surfaceMuted
    palette.text: Theme.textPrimary
    palette.button: Theme.surfaceMuted
    palette.buttonText: Theme.textPrimary
    palette.highlight: Theme.primary
    palette.highlightedText: Theme.onPrimary
    palette.placeholderText: Theme.textTertiary
    palette.mid: Theme.border
    palette.light: Theme.surface
    palette.dark: Theme.textSecondary

    Binding {
        target: Theme
        property: "cubit"
        value: root.appTheme
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    RouterView {
        anchors.fill: parent
    }

    PopupTapShield {
    }

    SettingsRecoveryBanner {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 16
        width: Math.min(parent.width - 32, 640)
        height: implicitHeight
        z: 999
    }

    ActionToasts {
        status: root.saleOutcomes.status
        errorMessage: root.saleOutcomes.errorMessage
        successText: root.saleOutcomes.successText
        refusals: root.saleOutcomes.told
    }

    ToastOverlay {
        anchors.fill: parent
    }
}
