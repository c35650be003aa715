import QtQuick
import QtQuick.Controls
import app.core

// A list screen's search field over its SearchTextCubit: every change goes to the holder, which
// applies it after the typing pause (a small spinner meanwhile); the clear button empties the
// field and applies the empty text at once. A search emptied elsewhere empties the field too.
// The input is named `namePrefix` + "Field", the spinner "Spinner" and the clear button "Clear".
// Buttons declared inside it follow the clear button at the trailing end.
Rectangle {
    id: bar

    required property SearchTextCubit search
    property string hint
    property string namePrefix: "search"
    property color accent: Theme.primary
    default property alias actions: trailing.data
    // The query last applied, to notice when it is emptied elsewhere.
    property string appliedQuery: search.query

    function dropFocus() {
        input.focus = false;
    }

    height: 48
    radius: 14
    color: Theme.card
    border.width: input.activeFocus ? 1.5 : 1
    border.color: input.activeFocus ? bar.accent : Theme.border

    Behavior on border.color {
        ColorAnimation {
            duration: 200
        }
    }

    Connections {
        target: bar.search

        function onStateChanged() {
            if (bar.search.query === "" && bar.appliedQuery !== "" && input.text !== "" && !bar.search.isSearching)
                input.clear();
            bar.appliedQuery = bar.search.query;
        }
    }

    AppIcon {
        id: searchIcon

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 20
        color: Theme.textTertiary
    }
    TextInput {
        id: input

        objectName: bar.namePrefix + "Field"
        anchors.left: searchIcon.right
        anchors.leftMargin: 10
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        font: Theme.font(15)
        color: Theme.textPrimary
        selectByMouse: true
        onTextEdited: bar.search.updateSearchQuery(input.text)
        Component.onCompleted: input.text = bar.search.query

        Text {
            anchors.fill: parent
            visible: input.text === "" && input.preeditText === ""
            text: bar.hint
            elide: Text.ElideRight
            font: input.font
            color: Theme.textTertiary
        }
    }
    Row {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        BusyIndicator {
            objectName: bar.namePrefix + "Spinner"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            padding: 0
            visible: bar.search.isSearching
            running: visible
        }
        IconButton {
            objectName: bar.namePrefix + "Clear"
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            visible: input.text !== "" && !bar.search.isSearching
            iconName: "close"
            iconSize: 18
            iconColor: Theme.textSecondary
            tip: qsTr("clear")
            onClicked: {
                input.clear();
                bar.search.clearSearch();
            }
        }
    }
}
