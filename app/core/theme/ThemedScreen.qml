import QtQuick
import app.core

// The full-window frame of the sign-in screens: the page background behind the content, which
// fills the whole window (a desktop window has no system bars to keep clear of).
Rectangle {
    default property alias content: body.data

    color: Theme.background

    Item {
        id: body

        anchors.fill: parent
    }
}
