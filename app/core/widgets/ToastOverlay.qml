pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Draws the current toast above everything else: put one over the whole window (the root view
// does). While it exists, AppSnackbar and toast() from C++ show their toasts here.
Item {
    id: overlay

    objectName: "toastOverlay"

    Component.onCompleted: AppSnackbar.attachHost(overlay)
    Component.onDestruction: AppSnackbar.detachHost(overlay)

    Repeater {
        model: AppSnackbar.current ? [AppSnackbar.current] : []

        delegate: AppSnackbarCard {
            id: toastCard

            required property var modelData

            objectName: "toastCard"
            width: Math.min(overlay.width - 32, 520)
            x: (overlay.width - width) / 2
            y: position === "top" ? 12 : overlay.height - implicitHeight - 16
            message: modelData.message
            title: modelData.title
            type: modelData.type
            icon: modelData.icon
            duration: modelData.duration
            incoming: modelData.incoming
            outgoing: modelData.outgoing
            position: modelData.position
            playingOut: modelData.playingOut
            onCloseRequested: modelData.dismiss(true)
            onSwipedAway: modelData.dismiss(false)
            onPlayedOut: modelData.playOutFinished()
            Component.onCompleted: modelData.attachCard()
            Component.onDestruction: {
                if (modelData)
                    modelData.detachCard();
            }
        }
    }
}
