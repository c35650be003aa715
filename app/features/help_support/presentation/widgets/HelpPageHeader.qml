import QtQuick
import app.core

// The accent-coloured bar of the help pages with rounded lower corners around the page header
// (back arrow, title, subtitle and the pages' icon). The page sets
// `height` between 56 (collapsed) and its expanded height as it scrolls: up to 92 the title
// shows alone, above that with the subtitle under it.
Item {
    id: header

    property string title
    property string subtitle
    property color accent: Theme.brandIndigo
    property string iconName: "help"
    property bool showBackButton: true
    readonly property bool showsSubtitle: height > 92

    signal backClicked

    clip: true

    // Pinned over the scrolled content: a tap on the bar reaches nothing under it.
    TapShield {}

    Rectangle {
        anchors.fill: parent
        color: header.accent
        radius: 24

        Rectangle {
            width: parent.width
            height: 24
            color: header.accent
        }
    }

    PageHeader {
        objectName: "helpHeader"
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 12
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        backName: "helpHeaderBackButton"
        showBack: header.showBackButton
        tint: Theme.onPrimary
        title: header.title
        subtitle: header.showsSubtitle ? header.subtitle : ""
        titleSize: header.showsSubtitle ? 18 : 16
        onBackClicked: header.backClicked()

        Rectangle {
            width: 40
            height: 40
            radius: 12
            color: Theme.withAlpha(Theme.onPrimary, 0.15)

            AppIcon {
                anchors.centerIn: parent
                name: header.iconName
                size: 22
                color: Theme.onPrimary
            }
        }
    }
}
