import QtQuick
import app.core

// The logo heading of the compact signed-out screens: the raised logo, then the title and the
// subtitle, centred. With `animate` the logo pops up over the first 55 % of a 900 ms entrance
// and the two lines rise in after it, one after the other.
Column {
    id: section

    property string title
    property string subtitle
    property bool animate: true
    readonly property real scale_: Responsive.scale(Window.width)
    property real entrance: animate && !Theme.reducedMotion ? 0 : 1

    // The entrance fraction [from, to] mapped onto 0..1 through an easing curve.
    function phase(from: real, to: real, back: bool): real {
        const t = Math.max(0, Math.min(1, (entrance - from) / (to - from)));
        if (back) {
            const c1 = 1.70158, c3 = c1 + 1;
            return 1 + c3 * Math.pow(t - 1, 3) + c1 * Math.pow(t - 1, 2);
        }
        return 1 - Math.pow(1 - t, 3);
    }

    spacing: 0

    NumberAnimation on entrance {
        running: section.entrance < 1
        from: 0
        to: 1
        duration: 900
    }

    QuilloLogo3D {
        id: logo

        readonly property real v: section.phase(0, 0.55, true)

        anchors.horizontalCenter: parent.horizontalCenter
        logoScale: section.scale_
        animate: section.animate
        opacity: Math.max(0, Math.min(1, v))
        scale: 0.72 + 0.28 * v
        transform: Translate {
            y: 14 * (1 - logo.v)
        }
    }

    Item {
        width: 1
        height: 24 * section.scale_
    }

    Text {
        id: titleLine

        readonly property real v: section.phase(0.35, 0.78, false)

        objectName: "authLogoTitle"
        width: section.width
        text: section.title
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font: Theme.font(Math.round(28 * section.scale_), 800)
        lineHeight: 1.15
        color: Theme.textPrimary
        textFormat: Text.PlainText
        opacity: v
        transform: Translate {
            y: 12 * (1 - titleLine.v)
        }
    }

    Item {
        width: 1
        height: 8
    }

    Text {
        id: subtitleLine

        readonly property real v: section.phase(0.48, 0.92, false)

        width: section.width
        text: section.subtitle
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font: Theme.font(Math.round(15 * section.scale_), 500)
        lineHeight: 1.35
        color: Theme.textSecondary
        textFormat: Text.PlainText
        opacity: v
        transform: Translate {
            y: 12 * (1 - subtitleLine.v)
        }
    }
}
