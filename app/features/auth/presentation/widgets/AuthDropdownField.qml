pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app

// A labelled drop-down of the signed-out forms: the label above, a box with the leading icon,
// the chosen item's label (or the hint) and a downward arrow. `options` are maps of "value" and
// "label"; `value` is the chosen value (-1 or null for none). Choosing an item runs `chosen`
// with its map. The open menu lists every option; each row's objectName is the field's
// objectName + "Option_" + its value.
FocusScope {
    id: root

    property string label
    property string hint
    property string iconName
    property var options: []
    property var value: -1
    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === value)
                return i;
        }
        return -1;
    }
    readonly property bool open: menu.visible

    signal chosen(var option)

    function openMenu() {
        if (options.length > 0)
            menu.open();
    }

    implicitWidth: 320
    implicitHeight: column.implicitHeight
    activeFocusOnTab: true
    Keys.onSpacePressed: openMenu()
    Keys.onReturnPressed: openMenu()
    Keys.onEnterPressed: openMenu()

    Column {
        id: column

        width: root.width
        spacing: 8

        Text {
            text: root.label
            font: Theme.font(14, 600)
            color: Theme.textPrimary
            textFormat: Text.PlainText
        }

        AuthFieldBox {
            id: box

            objectName: root.objectName + "Box"
            width: parent.width
            focused: root.activeFocus || menu.visible

            AppIcon {
                id: leadingIcon

                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 20
                color: box.focused ? Theme.primary : Theme.textTertiary
            }

            Text {
                objectName: root.objectName + "Text"
                anchors.left: leadingIcon.right
                anchors.leftMargin: 12
                anchors.right: arrow.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: root.selectedIndex >= 0 ? root.options[root.selectedIndex].label : root.hint
                font: Theme.font(16, 500)
                color: root.selectedIndex >= 0 ? Theme.textPrimary : Theme.textTertiary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }

            AppIcon {
                id: arrow

                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "keyboard_arrow_down"
                size: 22
                color: box.focused ? Theme.primary : Theme.textTertiary
            }

            TapHandler {
                onTapped: {
                    root.forceActiveFocus(Qt.MouseFocusReason);
                    root.openMenu();
                }
            }
        }
    }

    Popup {
        id: menu

        objectName: root.objectName + "Menu"
        y: column.y + box.y + box.height + 4
        width: root.width
        height: Math.min(list.contentHeight + 16, 320)
        // Kept inside the window: moved up, and shortened if need be, near its bottom edge.
        margins: 8
        padding: 8
        focus: true
        onOpened: list.currentIndex = Math.max(0, root.selectedIndex)

        background: Rectangle {
            radius: 16
            color: Theme.isDark ? Theme.surfaceMuted : Theme.background
            border.color: Theme.border
        }

        contentItem: ListView {
            id: list

            clip: true
            model: root.options
            focus: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 0
            Keys.onReturnPressed: choose(currentIndex)
            Keys.onEnterPressed: choose(currentIndex)

            function choose(index) {
                if (index < 0 || index >= root.options.length)
                    return;
                menu.close();
                root.chosen(root.options[index]);
            }

            delegate: Rectangle {
                id: row

                required property var modelData
                required property int index

                objectName: root.objectName + "Option_" + modelData.value
                width: ListView.view.width
                height: 44
                radius: 12
                color: row.ListView.isCurrentItem || rowHover.hovered ? Theme.withAlpha(Theme.primary, 0.12) : "transparent"

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.label
                    font: Theme.font(16, 500)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }

                HoverHandler {
                    id: rowHover
                }

                TapHandler {
                    onTapped: list.choose(row.index)
                }
            }
        }
    }
}
