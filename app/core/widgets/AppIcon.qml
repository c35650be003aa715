import QtQuick
import app.core

// A Material Design icon by its name, e.g. "check_circle" (the font turns the name into the
// glyph). One square box of `size`.
Text {
    property string name
    property real size: 24

    width: size
    height: size
    text: name
    color: Theme.textPrimary
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
}
