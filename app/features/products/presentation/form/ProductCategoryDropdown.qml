pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.products

// The product's category, found by typing: the label with a red " *", a filled input that
// starts with the chosen category's name, and a list floating 6 below it (at most 280 high)
// of the categories whose name holds the typed text. The categories load the first time the
// list opens; a failed load says so with Retry. When no loaded name equals the text, "Add
// Category" leads to the categories screen.
// An empty input never shows the list; a tap elsewhere puts the chosen name back.
Column {
    id: picker

    property string selectedId
    property string selectedName
    property string errorText
    readonly property color accent: Theme.primary

    signal chosen(string id, string name)

    function openList() {
        if (input.text === "" || list.opened)
            return;
        categories.load();
        list.open();
        input.forceActiveFocus();
    }
    function closeList() {
        list.closingOnPurpose = true;
        list.close();
        list.closingOnPurpose = false;
    }

    objectName: "productCategoryDropdown"
    spacing: 6
    onSelectedNameChanged: {
        if (!list.opened)
            input.text = selectedName;
    }

    ProductCategoryPicker {
        id: categories

        query: input.text
        selectedId: picker.selectedId
    }

    Text {
        width: parent.width
        text: qsTr("category") + "<font color=\"" + Theme.error + "\"> *</font>"
        textFormat: Text.StyledText
        font: Theme.font(13, 600)
        color: Theme.textPrimary
        elide: Text.ElideRight
    }
    Rectangle {
        id: box

        width: parent.width
        height: 48
        radius: 12
        color: Theme.surfaceMuted
        border.width: input.activeFocus || picker.errorText !== "" ? 2 : 1
        border.color: picker.errorText !== "" ? Theme.error : input.activeFocus ? picker.accent : Theme.border

        TextInput {
            id: input

            objectName: "productCategoryInput"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 50
            text: picker.selectedName
            clip: true
            font: Theme.font(15)
            color: Theme.textPrimary
            selectionColor: Theme.withAlpha(picker.accent, 0.3)
            selectedTextColor: Theme.textPrimary
            selectByMouse: true
            onActiveFocusChanged: {
                if (activeFocus)
                    picker.openList();
            }
            onTextEdited: {
                if (text === "")
                    picker.closeList();
                else
                    picker.openList();
            }

            Text {
                anchors.fill: parent
                visible: input.text === ""
                text: qsTr("select_category")
                font: Theme.font(14)
                color: Theme.textTertiary
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            TapHandler {
                onTapped: {
                    input.forceActiveFocus();
                    picker.openList();
                }
            }
        }
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: 20
            color: Theme.textTertiary
        }
    }
    Text {
        objectName: "productFieldError_categoryId"
        width: parent.width
        visible: picker.errorText !== ""
        text: picker.errorText
        font: Theme.font(12)
        color: Theme.error
        wrapMode: Text.Wrap
    }

    Popup {
        id: list

        property bool closingOnPurpose: false

        objectName: "productCategoryList"
        y: box.y + box.height + 6
        width: box.width
        height: Math.min(280, content.implicitHeight + 2)
        padding: 1
        focus: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: {
            if (closingOnPurpose)
                return;
            input.text = picker.selectedName;
            input.focus = false;
        }

        background: Rectangle {
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.border
        }

        contentItem: Flickable {
            clip: true
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content

                width: parent.width

                Repeater {
                    model: categories.rows

                    delegate: Rectangle {
                        id: row

                        required property string categoryId
                        required property string name
                        required property string icon
                        required property bool selected
                        required property int index

                        objectName: "productCategoryOption_" + row.categoryId
                        width: content.width
                        height: 48
                        color: row.selected ? Theme.withAlpha(picker.accent, 0.08) : "transparent"

                        Rectangle {
                            visible: row.index > 0
                            width: parent.width
                            height: 1
                            color: Theme.divider
                        }
                        Rectangle {
                            id: badge

                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 30
                            height: 30
                            radius: 15
                            color: row.selected ? Theme.withAlpha(picker.accent, 0.18) : Theme.surfaceMuted

                            AppIcon {
                                anchors.centerIn: parent
                                name: row.icon
                                size: 18
                                color: row.selected ? picker.accent : Theme.textSecondary
                            }
                        }
                        Text {
                            anchors.left: badge.right
                            anchors.leftMargin: 10
                            anchors.right: check.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.name
                            font: Theme.font(15, row.selected ? 700 : 400)
                            color: row.selected ? picker.accent : Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        AppIcon {
                            id: check

                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: row.selected ? 20 : 0
                            visible: row.selected
                            name: "check"
                            size: 20
                            color: picker.accent
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                picker.closeList();
                                input.text = row.name;
                                input.focus = false;
                                picker.chosen(row.categoryId, row.name);
                            }
                        }
                    }
                }
                InlineLoadError {
                    objectName: "productCategoryLoadError"
                    x: 12
                    width: parent.width - 24
                    message: categories.status === ActionStatus.Failure ? categories.errorMessage : ""
                    onRetryClicked: categories.load()
                }
                Item {
                    visible: categories.status === ActionStatus.Loading
                    width: parent.width
                    height: 44

                    BusySpinner {
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        color: picker.accent
                    }
                }
                Rectangle {
                    visible: categories.showAddButton && categories.rows.count > 0
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
                Item {
                    visible: categories.showAddButton
                    width: parent.width
                    height: 56

                    Rectangle {
                        objectName: "productCategoryAdd"
                        x: 8
                        y: 8
                        width: parent.width - 16
                        height: 40
                        radius: 10
                        color: picker.accent

                        Row {
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 16)
                            spacing: 6

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "add"
                                size: 18
                                color: Theme.onPrimary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, parent.parent.width - 40)
                                text: qsTr("add_category") + " \"" + input.text.trim() + "\""
                                font: Theme.font(14, 600)
                                color: Theme.onPrimary
                                elide: Text.ElideRight
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                picker.closeList();
                                Router.push("/categories");
                            }
                        }
                    }
                }
            }
        }
    }
}
