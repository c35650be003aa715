import QtQuick
import app.core

// Text in one of the theme's styles ("displayLarge" ... "labelSmall"), in the style's palette
// colour. fontSize and fontWeight (above 0) replace the style's size and weight.
Text {
    property string textStyle: "bodyMedium"
    property int fontSize: 0
    property int fontWeight: 0

    font: Theme.textFont(textStyle, fontSize, fontWeight)
    lineHeightMode: Text.FixedHeight
    lineHeight: Theme.textLineHeight(textStyle, fontSize)
    color: Theme[Theme.textColorRole(textStyle)]
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
}
