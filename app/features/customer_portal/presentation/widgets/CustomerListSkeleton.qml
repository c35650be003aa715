pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The portal lists' loading placeholder: a few card-sized blocks.
Column {
    id: skeleton

    property int count: 4
    property real blockHeight: 104

    spacing: 12

    Repeater {
        model: skeleton.count

        Rectangle {
            width: skeleton.width
            height: skeleton.blockHeight
            radius: 16
            color: Theme.skeleton
        }
    }
}
