import QtQuick
import QtQuick.Controls
import app.core

// A small icon button of a product card; while busy it shows a spinner and takes no taps.
Item {
    id: button

    property string iconName
    property string tip
    property color color
    property bool busy: false

    signal clicked

    width: 32
    height: 32
    enabled: !button.busy

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: hover.hovered ? Theme.withAlpha(button.color, 0.12) : "transparent"
    }
    AppIcon {
        anchors.centerIn: parent
        visible: !button.busy
        name: button.iconName
        size: 20
        color: button.color
    }
    // Made only while needed: a grid holds many buttons.
    Loader {
        anchors.centerIn: parent
        active: button.busy
        sourceComponent: BusyIndicator {
            objectName: "productCardSpinner"
            width: 20
            height: 20
            padding: 0
        }
    }
    Loader {
        id: tipLoader

        active: hover.hovered && button.tip !== ""
        sourceComponent: ToolTip {
            visible: true
            delay: 500
        }
    }
    Binding {
        target: tipLoader.item
        property: "text"
        value: button.tip
        when: tipLoader.item !== null
    }
    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: button.clicked()
    }
}
