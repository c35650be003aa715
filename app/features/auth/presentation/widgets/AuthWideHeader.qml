import QtQuick
import app.core

// The heading of a form in the wide layouts: the title and, 8 x scale below, the subtitle,
// aligned to the start; 28 x scale of space below when `trailingGap` is set.
Column {
    id: header

    property string title
    property string subtitle
    property bool trailingGap: true
    readonly property real scale_: Responsive.scale(Window.width)

    Text {
        objectName: "authWideTitle"
        width: header.width
        text: header.title
        wrapMode: Text.WordWrap
        font: Theme.font(Math.round(32 * header.scale_), 800)
        lineHeight: 1.15
        color: Theme.textPrimary
        textFormat: Text.PlainText
    }

    Item {
        width: 1
        height: 8 * header.scale_
    }

    Text {
        width: header.width
        text: header.subtitle
        wrapMode: Text.WordWrap
        font: Theme.font(Math.round(15 * header.scale_), 500)
        lineHeight: 1.35
        color: Theme.textSecondary
        textFormat: Text.PlainText
    }

    Item {
        visible: header.trailingGap
        width: 1
        height: 28 * header.scale_
    }
}
