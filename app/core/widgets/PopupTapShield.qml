import QtQuick
import QtQuick.Templates as T

// Keeps a tap inside an open popup, sheet or drawer from also reaching the views beneath it.
// A TapHandler takes only a passive grab when pressed and lets the press travel on, so a
// TapHandler under the popup (a button of the page) would take the same tap, modal popup or
// not. Every item in the window's overlay gets a handler that, once the popup's own views have
// had the press, grabs it for the popup; it never takes a press over from those views. Place
// one under the root view.
Item {
    id: shield

    readonly property Item overlay: T.Overlay.overlay
    // The overlay items that have their handler; a destroyed popup's entry turns null.
    property var shielded: []

    function shieldOverlayItems() {
        if (!shield.overlay)
            return;
        const kept = shield.shielded.filter(item => item !== null);
        const items = shield.overlay.children;
        for (let i = 0; i < items.length; ++i) {
            if (kept.indexOf(items[i]) < 0) {
                guard.createObject(items[i]);
                kept.push(items[i]);
            }
        }
        shield.shielded = kept;
    }

    onOverlayChanged: shieldOverlayItems()

    Component {
        id: guard

        TapHandler {
            gesturePolicy: TapHandler.WithinBounds
            grabPermissions: PointerHandler.TakeOverForbidden
        }
    }
    Connections {
        function onChildrenChanged() {
            shield.shieldOverlayItems();
        }

        target: shield.overlay
    }
}
