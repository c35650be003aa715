import QtQuick
import app.core

// A grey placeholder box. Below a SharedShimmerScope it pulses with every other box there,
// between the palette's surfaceMuted and card colours; elsewhere, or with reduced motion, it is
// plain surfaceMuted.
Rectangle {
    color: SharedShimmerScope.animated ? Theme.mix(Theme.surfaceMuted, Theme.withAlpha(Theme.card, 0.65), SharedShimmerScope.value) : Theme.surfaceMuted
}
