import QtQuick
import QtQuick.Controls
import app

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
    ToolTip.visible: hover.hovered && button.tip !== ""
    ToolTip.text: button.tip
    ToolTip.delay: 500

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
    BusyIndicator {
        objectName: "productCardSpinner"
        anchors.centerIn: parent
        width: 20
        height: 20
        padding: 0
        visible: button.busy
        running: button.busy
    }
    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: button.clicked()
    }
}
