import QtQuick
import app.core

// Holds a sale screen (the sale tab, held orders): its text is scaled by the window's size class,
// 1.0 on compact windows, 1.06 on medium and 1.12 on expanded ones.
TextScaleScope {
    readonly property real windowWidth: Window.width > 0 ? Window.width : width

    factor: Responsive.posTextScale(windowWidth)
}
