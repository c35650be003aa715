import QtQuick

// A vertical drag on a bottom sheet: `offset` follows the finger downwards while it drags, and
// a drag let go while moving down faster than `closingSpeed` (logical pixels per second) sends
// flungDown(). Slower drags, pauses before letting go and upward flings send nothing.
DragHandler {
    id: handler

    property real closingSpeed: 250
    readonly property real offset: active ? Math.max(0, translation.y) : 0
    property real speed: 0
    property real lastY: 0
    property double lastTime: 0

    signal flungDown

    target: null
    xAxis.enabled: false
    onActiveChanged: {
        if (active) {
            handler.speed = 0;
            handler.lastY = 0;
            handler.lastTime = Date.now();
            return;
        }
        const paused = Date.now() - handler.lastTime > 100;
        if (!paused && handler.speed > handler.closingSpeed)
            handler.flungDown();
    }
    onTranslationChanged: {
        const now = Date.now();
        const elapsed = now - handler.lastTime;
        if (elapsed <= 0)
            return;
        const current = (translation.y - handler.lastY) * 1000 / elapsed;
        handler.speed = 0.5 * current + 0.5 * handler.speed;
        handler.lastY = translation.y;
        handler.lastTime = now;
    }
}
