import QtQuick
import app.core

// A placeholder block in the skeleton colour. Below a SharedShimmerScope a white highlight
// sweeps across it and back with every other block there, driven by the scope's one animation;
// elsewhere, or with reduced motion, it stays still. highlightShare is the highlight's share of
// the width.
Rectangle {
    id: block

    property real highlightShare: 0.4
    // The highlight's centre, from beyond the left edge to beyond the right one.
    readonly property real centre: sweep.centre

    radius: 6
    color: Theme.skeleton
    gradient: SharedShimmerScope.animated ? sweep : null

    SweepShimmerGradient {
        id: sweep

        value: block.SharedShimmerScope.value
        share: block.highlightShare
    }
}
