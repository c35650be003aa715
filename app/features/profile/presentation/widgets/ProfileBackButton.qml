import QtQuick
import app

// The back arrow of the profile's own screens, in the text colour of the theme.
Rectangle {
    id: button

    signal clicked

    width: 40
    height: 40
    radius: 20
    color: tap.pressed ? Theme.withAlpha(Theme.textPrimary, 0.08) : "transparent"

    AppIcon {
        anchors.centerIn: parent
        name: "arrow_back"
        size: 24
        color: Theme.textPrimary
    }

    TapHandler {
        id: tap

        onTapped: button.clicked()
    }
}
