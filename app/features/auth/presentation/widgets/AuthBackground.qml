import QtQuick
import app.core

// The backdrop of the signed-out screens: a plain fill in the dark theme, a soft vertical
// gradient of the palette's background colours in the light theme.
Rectangle {
    property bool isWide: false
    default property alias content: body.data

    gradient: Gradient {
        GradientStop {
            position: 0
            color: Theme.background
        }
        GradientStop {
            position: 1
            color: Theme.isDark ? Theme.background : Theme.mix(Theme.background, Theme.primarySoft, 0.6)
        }
    }

    Item {
        id: body

        anchors.fill: parent
    }
}
