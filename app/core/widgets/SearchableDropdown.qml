pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core

// The one drop-down of the forms: the label above (a red " *" when `required`), a box with an
// optional leading icon, the chosen item's label (or the hint) and a downward arrow, and the
// field's message below. The open menu has a search box on top that narrows the list by label;
// Up, Down and Return choose from the keyboard. `model` has the roles "value" and "label";
// `value` is the chosen one (empty for none); choosing runs `chosen` with the item's value.
// With no items the box opens nothing and tells `emptyNotice`, when given, as an error toast
// (each tap once). Parts' objectNames: the box
// objectName + "Box", the shown text + "Text", the menu + "Menu", the search box + "Search",
// each row + "Option_" + its value, the message `errorObjectName`.
FocusScope {
    id: root

    property string label
    property bool required: false
    property string hint
    property string iconName
    property KeyedListModel model: null
    property string value
    property string error
    property string errorObjectName: objectName + "Error"
    property string searchHint: qsTr("profile_search_hint")
    property string emptyNotice
    readonly property int count: options.count
    readonly property int selectedIndex: {
        void (options.count);
        return options.indexOfValue(root.value);
    }
    readonly property string selectedName: selectedIndex >= 0 ? options.labelAt(selectedIndex) : ""
    readonly property bool open: menu.visible

    signal chosen(string value)

    // The label of row `index` of the whole list.
    function labelAt(index: int): string {
        return options.labelAt(index);
    }
    function openMenu() {
        if (options.count > 0 || shown.query !== "")
            menu.open();
        else if (root.emptyNotice !== "")
            emptyToasts.notice(root.emptyNotice);
    }

    implicitWidth: 320
    implicitHeight: column.implicitHeight
    activeFocusOnTab: true
    Keys.onSpacePressed: openMenu()
    Keys.onReturnPressed: openMenu()
    Keys.onEnterPressed: openMenu()

    ActionToasts {
        id: emptyToasts

        status: ActionStatus.Failure
    }
    // Every item, to find the chosen one whatever the search shows.
    ChoiceFilter {
        id: options

        source: root.model
    }

    ChoiceFilter {
        id: shown

        source: root.model
        query: search.text
    }

    Column {
        id: column

        width: root.width
        spacing: 8

        Text {
            visible: root.label !== ""
            width: parent.width
            text: root.required ? root.label + "<font color=\"" + Theme.error + "\"> *</font>" : root.label
            font: Theme.font(14, 600)
            color: Theme.textPrimary
            textFormat: root.required ? Text.StyledText : Text.PlainText
            elide: Text.ElideRight
        }

        Rectangle {
            id: box

            readonly property bool focused: root.activeFocus || menu.visible

            objectName: root.objectName + "Box"
            width: parent.width
            height: 54
            radius: 16
            color: Theme.isDark ? Theme.surfaceMuted : focused ? Theme.primarySoft : Theme.background
            border.width: focused || root.error !== "" ? 1.5 : 1
            border.color: root.error !== "" ? Theme.error : focused ? Theme.primary : Theme.border

            AppIcon {
                id: leadingIcon

                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: root.iconName !== ""
                name: root.iconName
                size: 20
                color: box.focused ? Theme.primary : Theme.textTertiary
            }

            Text {
                objectName: root.objectName + "Text"
                anchors.left: leadingIcon.visible ? leadingIcon.right : parent.left
                anchors.leftMargin: leadingIcon.visible ? 12 : 16
                anchors.right: arrow.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: root.selectedName !== "" ? root.selectedName : root.hint
                font: Theme.font(16, 500)
                color: root.selectedName !== "" ? Theme.textPrimary : Theme.textTertiary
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

        Text {
            objectName: root.errorObjectName
            width: parent.width
            visible: root.error !== ""
            text: root.error
            font: Theme.font(12)
            color: Theme.error
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }

    Popup {
        id: menu

        objectName: root.objectName + "Menu"
        y: column.y + box.y + box.height + 4
        width: root.width
        height: Math.min(search.height + list.contentHeight + 24, 320)
        // Kept inside the window: moved up, and shortened if need be, near its bottom edge.
        margins: 8
        padding: 8
        focus: true
        onOpened: {
            list.currentIndex = Math.max(0, shown.indexOfValue(root.value));
            search.forceActiveFocus();
        }
        onClosed: search.text = ""

        background: Rectangle {
            radius: 16
            color: Theme.isDark ? Theme.surfaceMuted : Theme.background
            border.color: Theme.border
        }

        contentItem: Column {
            spacing: 6

            TextField {
                id: search

                objectName: root.objectName + "Search"
                width: parent.width
                placeholderText: root.searchHint
                font: Theme.font(14)
                color: Theme.textPrimary
                leftPadding: 34
                Keys.onUpPressed: list.decrementCurrentIndex()
                Keys.onDownPressed: list.incrementCurrentIndex()
                Keys.onReturnPressed: list.choose(list.currentIndex)
                Keys.onEnterPressed: list.choose(list.currentIndex)
                onTextChanged: list.currentIndex = 0

                background: Rectangle {
                    radius: 10
                    color: Theme.surfaceMuted

                    AppIcon {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        name: "search"
                        size: 18
                        color: Theme.textTertiary
                    }
                }
            }

            ListView {
                id: list

                function choose(index: int) {
                    if (index < 0 || index >= shown.count)
                        return;
                    const chosenValue = shown.valueAt(index);
                    menu.close();
                    root.chosen(chosenValue);
                }

                width: parent.width
                height: Math.max(0, menu.availableHeight - search.height - 6)
                clip: true
                model: shown.rows
                boundsBehavior: Flickable.StopAtBounds
                highlightMoveDuration: 0

                delegate: Rectangle {
                    id: row

                    required property string value
                    required property string label
                    required property int index

                    objectName: root.objectName + "Option_" + value
                    width: ListView.view.width
                    height: 44
                    radius: 12
                    color: row.ListView.isCurrentItem || rowHover.hovered || row.value === root.value ? Theme.withAlpha(Theme.primary, 0.12) : "transparent"

                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.label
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
}
