import QtQuick
import app.core

// The client's window as every screen lives in it (Main, and the benchmarks that measure a
// screen as shop staff see it).
Window {
    // Whether the list screens' shared parts are made ahead, once, after the first frame.
    property alias preloadsListKit: listKitPreload.enabled

    color: Theme.background

    IdleHeapTrim {}
    ListKitPreload {
        id: listKitPreload
    }

    // Everything is drawn under one scissor rectangle. Qt Quick keeps a graphics pipeline per
    // material for clipped and for unclipped drawing, and the scrolling lists clip, so most
    // materials would need both; on OpenGL each pipeline links a shader program of its own.
    Component.onCompleted: contentItem.clip = true
}
