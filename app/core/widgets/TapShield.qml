import QtQuick

// Placed in a view that floats over a page (a bottom bar, a pinned header, a message bar): once
// the view's own controls have had a press, the view takes it, so what the page draws under the
// view never takes the same tap. A TapHandler only watches a press passively and lets it travel
// on to the views beneath. A drag that a flickable takes over still scrolls.
TapHandler {
    gesturePolicy: TapHandler.WithinBounds
}
