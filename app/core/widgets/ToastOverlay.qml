pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import app.core

// Draws the current toast above everything else: put one over the whole window (the root view
// does). While it exists, AppSnackbar and toast() from C++ show their toasts here. The card lies
// in a popup of its own above every other popup of the window, so a toast that a sheet or a
// dialog raises shows over that sheet or dialog. The popup is as large as the card and opens
// only while there is a toast: the rest of the window takes its presses as before, and a press
// on the card is the card's, not a press outside an open sheet.
Item {
    id: overlay

    objectName: "toastOverlay"

    Component.onCompleted: AppSnackbar.attachHost(overlay)
    Component.onDestruction: AppSnackbar.detachHost(overlay)

    T.Popup {
        id: layer

        readonly property bool atTop: AppSnackbar.current !== null && AppSnackbar.current.position === "top"

        objectName: "toastLayer"
        parent: T.Overlay.overlay
        // Sheets, dialogs, menus and drawers keep the default 0.
        z: 1000000
        visible: AppSnackbar.current !== null
        modal: false
        dim: false
        focus: false
        closePolicy: T.Popup.NoAutoClose
        padding: 0
        width: parent ? Math.min(parent.width - 32, 520) : 0
        height: cards.childrenRect.height
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (atTop ? 12 : parent.height - height - 16) : 0

        contentItem: Item {
            id: cards

            Repeater {
                model: AppSnackbar.current ? [AppSnackbar.current] : []

                delegate: AppSnackbarCard {
                    id: toastCard

                    required property var modelData

                    objectName: "toastCard"
                    width: cards.width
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
    }
}
