import QtQuick
import app.core

// A caption ("From", "Source") above a shop's name on one line, cut with an ellipsis.
Column {
    id: shop

    property string caption
    property string name
    property int alignment: Text.AlignLeft

    spacing: 2

    Text {
        width: shop.width
        horizontalAlignment: shop.alignment
        text: shop.caption
        font: Theme.font(11, 500)
        color: Theme.textTertiary
    }
    Text {
        width: shop.width
        horizontalAlignment: shop.alignment
        text: shop.name
        font: Theme.font(14, 700)
        color: Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
