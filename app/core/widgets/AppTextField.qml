import QtQuick
import QtQuick.Templates as T
import app.core

// The theme's input field: filled with the surface colour, corners of 14, a faint border that
// turns indigo and 2 wide while focused. `label` rests inside the field and floats onto the top
// border once the field has focus or text; `placeholderText` is the hint.
T.TextField {
    id: control

    property string label: ""
    readonly property bool labelFloats: activeFocus || text.length > 0 || preeditText.length > 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, 240)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 14
    bottomPadding: 14
    font: Theme.font(15, 400)
    color: Theme.textPrimary
    selectionColor: Theme.withAlpha(Theme.primary, 0.3)
    selectedTextColor: Theme.textPrimary
    placeholderTextColor: Theme.textTertiary
    verticalAlignment: TextInput.AlignVCenter

    // The hint shows only while the label is out of the way.
    Text {
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height
        verticalAlignment: Text.AlignVCenter
        visible: control.text.length === 0 && control.preeditText.length === 0 && (control.label === "" || control.labelFloats)
        text: control.placeholderText
        font: Theme.font(14, 400)
        color: control.placeholderTextColor
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 52
        radius: 14
        color: Theme.surface
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Theme.primary : Theme.borderSubtle

        Rectangle {
            // Cuts the border behind the floating label.
            visible: control.label !== "" && control.labelFloats
            x: floatingLabel.x - 4
            y: -1
            width: floatingLabel.implicitWidth + 8
            height: 3
            color: Theme.surface
        }

        Text {
            id: floatingLabel

            x: 16
            y: control.labelFloats ? -height / 2 : (parent.height - height) / 2
            visible: control.label !== ""
            text: control.label
            font: Theme.font(control.labelFloats ? 12 : 14, 500)
            color: control.activeFocus ? Theme.primary : Theme.textSecondary

            Behavior on y  {
                NumberAnimation {
                    duration: Theme.reducedMotion ? 0 : 150
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
}
