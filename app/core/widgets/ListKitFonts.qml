import QtQuick
import app.core

// A line of text in each size and weight the list screens set their text in, and an icon in
// each size they draw icons in, kept out of sight by ListKitPreload for the window's life.
// Laying a line out loads the font of its size and weight (matched through fontconfig) and the
// shapes and advances of its characters, which the first list screen would otherwise do for
// each of its sizes and weights while it opens; fonts that no text holds are let go after a
// while, so these lines stay. Latin letters, digits and the signs of amounts and dates only: the
// fallback font of Devanagari in each size and weight kept the sale screen 2 MiB larger at rest.
// One Devanagari letter is enough for the rest: the list of fallback fonts for a script is looked
// up once for the family (the first Hindi name on a list paid for that search), not for each size.
Item {
    objectName: "listKitFonts"
    visible: false

    Repeater {
        model: [[9, 600], [9, 800], [10, 400], [10, 600], [10, 700], [11, 400], [11, 500], [11, 600], [11, 700], [11, 800], [12, 400], [12, 500], [12, 600], [12, 700], [12, 800], [13, 400], [13, 500], [13, 600], [13, 700], [13, 800], [14, 400], [14, 500], [14, 600], [14, 700], [14, 800], [14, 900], [15, 400], [15, 500], [15, 600], [15, 700], [15, 800], [15, 900], [16, 500], [16, 600], [16, 700], [16, 800], [17, 700], [17, 800], [18, 800], [18, 900], [20, 700], [20, 800], [20, 900], [22, 800], [24, 800], [24, 900], [26, 800]]

        Text {
            required property var modelData

            font: Theme.font(modelData[0], modelData[1])
            text: "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 ₹+-−.,:/#%()·"
        }
    }
    Text {
        font: Theme.font(14)
        text: "क"
    }
    // The icons' font in each size.
    Repeater {
        model: [11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 36, 40, 44, 48]

        AppIcon {
            required property int modelData

            size: modelData
            name: "sort"
        }
    }
}
