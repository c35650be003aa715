import QtQuick
import app.core

// A small upper-case heading over a section of the help page.
Text {
    property string label

    text: label.toUpperCase()
    topPadding: 8
    // Spacing out letters breaks the head line of Devanagari words.
    font: Theme.font(11, 600, I18n.letterSpacing(1.1))
    color: Theme.textTertiary
    wrapMode: Text.WordWrap
}
