import QtQuick
import app

// Test-only scene: the splash's brand scene held on screen (the splash page itself moves on as
// soon as the session is settled). `quillo-screenshot --scene tests/ui/qml/SplashSceneShot.qml
// OUT.png [--theme light|dark] --size 400x800`.
Window {
    property string language: "en"

    visible: true
    color: Theme.background

    AppThemeCubit {
        id: appTheme
    }

    Binding {
        target: Theme
        property: "cubit"
        value: appTheme
    }

    // The finished scene: every element in place.
    SplashScene {
        anchors.fill: parent
        animated: false
    }
}
