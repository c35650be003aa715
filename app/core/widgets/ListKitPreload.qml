import QtQuick

// Makes the list screens' shared parts (ListKitWarmUp) once, out of sight, a second after its
// window's first frame, and lets them go: the first list screen opened then finds their types
// compiled and their first use paid, instead of paying it while it opens. They are compiled and
// made in small steps between frames (an asynchronous Loader). Then it makes ListKitFonts, the
// list screens' fonts in each size and weight, and keeps it. `enabled: false` leaves both out.
Item {
    id: preload

    property bool started: false
    property bool done: false

    visible: false

    Connections {
        target: preload.Window.window
        enabled: preload.enabled && !preload.started

        function onFrameSwapped() {
            idle.start();
            preload.started = true;
        }
    }
    Timer {
        id: idle

        interval: 1000
    }
    Loader {
        active: preload.started && !idle.running && !preload.done
        asynchronous: true
        source: "ListKitWarmUp.qml"
        onLoaded: release.start()
    }
    // Let go on the next turn of the event loop, not inside the Loader's own signal.
    Timer {
        id: release

        interval: 0
        onTriggered: preload.done = true
    }
    Loader {
        active: preload.done
        asynchronous: true
        source: "ListKitFonts.qml"
    }
}
