pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The on-screen keypad of the PIN screens: 1 to 9, then an empty place, 0 and delete. Keys
// are named "pinKey0" ... "pinKey9" and "pinKeyDelete".
Column {
    id: pad

    property real scale_: 1
    property color accentColor: Theme.primary
    readonly property real diameter: Math.min(62 * scale_, 66)

    signal keyPressed(string digit)
    signal deletePressed

    spacing: 12 * scale_

    Repeater {
        model: [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["", "0", "<"]]

        Item {
            required property var modelData

            width: pad.width
            height: pad.diameter

            Repeater {
                model: parent.modelData

                Item {
                    required property string modelData
                    required property int index

                    x: (pad.width / 3) * index + (pad.width / 3 - width) / 2
                    width: pad.diameter
                    height: pad.diameter

                    PinKeyButton {
                        objectName: "pinKey" + parent.modelData
                        visible: parent.modelData !== "" && parent.modelData !== "<"
                        label: parent.modelData
                        diameter: pad.diameter
                        accentColor: pad.accentColor
                        onTapped: pad.keyPressed(label)
                    }

                    PinDeleteButton {
                        objectName: "pinKeyDelete"
                        visible: parent.modelData === "<"
                        diameter: pad.diameter
                        onTapped: pad.deletePressed()
                    }
                }
            }
        }
    }
}
