import QtQuick
import app.core

// An upper-cased group heading of the navigation menu.
Text {
    property string key

    objectName: "navHeading_" + key
    text: I18n.tr(key).toUpperCase()
    elide: Text.ElideRight
    maximumLineCount: 1
    // Spacing out letters breaks the head line of Devanagari words.
    font: Theme.font(11, 800, I18n.letterSpacing(1.0))
    color: Theme.textTertiary
    topPadding: 14
    bottomPadding: 6
    leftPadding: 8
}
