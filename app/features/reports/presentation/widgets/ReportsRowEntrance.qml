import QtQuick

// Fades a row in and slides it from the side once, `delayMs` after it is built.
SequentialAnimation {
    id: entrance

    required property Item row
    required property Translate shift
    property int delayMs: 0

    running: true

    PauseAnimation {
        duration: entrance.delayMs
    }
    ParallelAnimation {
        NumberAnimation {
            target: entrance.row
            property: "opacity"
            from: 0
            to: 1
            duration: 300
        }
        NumberAnimation {
            target: entrance.shift
            property: "x"
            from: 16
            to: 0
            duration: 300
            easing.type: Easing.OutCubic
        }
    }
}
