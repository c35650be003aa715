import QtQuick
import app.core

// The help page's own floating message bar at the bottom, on the danger colour. Messages shown
// while one is up wait their turn, each for 3 s.
Rectangle {
    id: bar

    property var queue: []
    property string current

    function show(message: string) {
        queue = queue.concat([message]);
        if (!timer.running)
            next();
    }

    function next() {
        if (queue.length === 0) {
            current = "";
            return;
        }
        current = queue[0];
        queue = queue.slice(1);
        timer.restart();
    }

    visible: current !== ""
    height: label.implicitHeight + 28
    radius: 12
    color: Theme.alertRose

    // It floats over the page: a tap on it reaches nothing under it.
    TapShield {}

    Text {
        id: label

        objectName: "helpMessageBarText"
        anchors.fill: parent
        anchors.margins: 14
        verticalAlignment: Text.AlignVCenter
        text: bar.current
        font: Theme.font(14, 500)
        color: Theme.onPrimary
        wrapMode: Text.WordWrap
    }

    Timer {
        id: timer

        interval: 3000
        onTriggered: bar.next()
    }
}
