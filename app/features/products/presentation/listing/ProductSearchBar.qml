import QtQuick
import QtQuick.Controls
import app.core

// The Products tab's search field: every change goes to the search state holder, which applies
// it 300 ms after the last keystroke (a small spinner meanwhile). A clear button empties it;
// the sort button opens the sort sheet.
Rectangle {
    id: bar

    required property SearchTextCubit search
    // The query last applied, to notice when it is emptied elsewhere.
    property string appliedQuery: search.query

    signal sortClicked

    function dropFocus() {
        input.focus = false;
    }

    height: 48
    radius: 14
    color: Theme.card
    border.width: input.activeFocus ? 1.5 : 1
    border.color: input.activeFocus ? Theme.brandIndigo : Theme.border

    Connections {
        target: bar.search

        // A search emptied elsewhere empties the field too.
        function onStateChanged() {
            if (bar.search.query === "" && bar.appliedQuery !== "" && input.text !== "")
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

        objectName: "productSearchField"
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
            text: I18n.tr("search_hint")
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
            objectName: "productSearchSpinner"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            padding: 0
            visible: bar.search.isSearching
            running: visible
        }
        ProductCardButton {
            objectName: "productSearchClear"
            anchors.verticalCenter: parent.verticalCenter
            visible: input.text !== ""
            iconName: "close"
            color: Theme.textSecondary
            onClicked: {
                input.clear();
                bar.search.clearSearch();
            }
        }
        ProductCardButton {
            objectName: "productSortButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "sort"
            color: Theme.brandIndigo
            onClicked: {
                bar.dropFocus();
                bar.sortClicked();
            }
        }
    }
}
