import QtQuick
import app.core

// The highlight that sweeps across a placeholder block, as a gradient over the block's width:
// at `value` (0..1, a SharedShimmerScope's) the highlight, `share` of the width, is centred from
// beyond the left edge to beyond the right one. Blocks that share one sweep their highlights
// together: a skeleton of many blocks makes one gradient instead of one a block.
Gradient {
    id: sweep

    property real value
    property real share: 0.4
    // The highlight's centre, from beyond the left edge to beyond the right one.
    readonly property real centre: -share / 2 + (1 + share) * value

    orientation: Gradient.Horizontal

    GradientStop {
        position: sweep.centre - sweep.share / 2
        color: Theme.skeleton
    }
    GradientStop {
        position: sweep.centre
        color: Qt.tint(Theme.skeleton, Theme.withAlpha(Theme.onPrimary, Theme.isDark ? 0.1 : 0.38))
    }
    GradientStop {
        position: sweep.centre + sweep.share / 2
        color: Theme.skeleton
    }
}
