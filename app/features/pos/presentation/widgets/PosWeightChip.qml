import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// A quick weight: a raised key that sinks while pressed and fires once on release.
AbstractButton {
    id: chip

    property real textScale: TextScaleScope.factor

    implicitHeight: 52
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 4
            radius: 12
            color: Theme.withAlpha(PosRules.accent(Theme.isDark), 0.25)
        }
        Rectangle {
            width: parent.width * (chip.down ? 0.98 : 1)
            x: (parent.width - width) / 2
            y: chip.down ? 4 : 0
            height: 48
            radius: 12
            color: Theme.surface
            border.width: chip.visualFocus ? 2 : 1
            border.color: PosRules.accent(Theme.isDark)

            Behavior on y {
                NumberAnimation {
                    duration: 90
                }
            }
        }
    }
    contentItem: Text {
        topPadding: chip.down ? 4 : 0
        text: chip.text
        color: Theme.textPrimary
        font: Theme.font(Math.round(15 * chip.textScale), 800)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
