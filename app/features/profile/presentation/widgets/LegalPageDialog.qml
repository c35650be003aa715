import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import app.core

// A legal page of the service: its title and its HTML in a scrolling area, and "Close".
Popup {
    id: dialog

    property string title
    property string html
    readonly property color textColor: Theme.textPrimary
    readonly property string paragraphColor: Theme.isDark ? "rgba(255,255,255,0.9)" : "rgba(0,0,0,0.87)"

    objectName: "legalPageDialog"
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 600, 640)
    // As tall as the page, up to the window's height less a margin; a longer page scrolls.
    height: Math.min(implicitHeight, parent ? parent.height - 64 : 600)
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 20
        color: Theme.surface
        border.width: 1
        border.color: Theme.borderSubtle
    }

    contentItem: Item {
        implicitHeight: heading.implicitHeight + body.implicitHeight + closeButton.implicitHeight + 24

        Text {
            id: heading

            width: parent.width
            text: dialog.title
            font: Theme.font(20, 700)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Flickable {
            anchors.top: heading.bottom
            anchors.topMargin: 12
            anchors.bottom: closeButton.top
            anchors.bottomMargin: 12
            width: parent.width
            contentHeight: body.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Text {
                id: body

                objectName: "legalPageBody"
                width: parent.width
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font: Theme.font(14)
                color: dialog.textColor
                text: "<style>body, h1, h2, h3 { color: " + dialog.textColor + "; } p { color: " + dialog.paragraphColor + "; }</style>" + dialog.html
            }
        }
        AppButton {
            id: closeButton

            objectName: "legalPageClose"
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            variant: "text"
            text: qsTr("profile_close")
            onClicked: dialog.close()
        }
    }
}
