pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app

// A required choice of a profile edit form: the label with a red " *", a field that opens a
// menu (at most 300 high) with a search box on top, and the message of the last check. With no
// items it opens nothing and says so in an error toast.
Column {
    id: field

    required property ProfileSectionForm form
    required property string fieldKey
    property string labelKey
    // Maps of "id" and "name".
    property var items: []
    property string selectedId
    readonly property string errorText: form.errors[fieldKey] ?? ""
    readonly property string selectedName: {
        for (const item of items) {
            if (item.id === selectedId)
                return item.name;
        }
        return "";
    }

    signal chosen(string id)

    objectName: "profileField_" + fieldKey
    spacing: 6

    Text {
        width: parent.width
        text: qsTr(field.labelKey) + "<font color=\"" + Theme.error + "\"> *</font>"
        textFormat: Text.StyledText
        font: Theme.font(13, 700)
        color: Theme.textPrimary
    }
    Rectangle {
        id: box

        objectName: "profileDropdown_" + field.fieldKey
        width: parent.width
        height: 48
        radius: 12
        color: Theme.surface
        border.width: menu.visible || field.errorText !== "" ? 2 : 1
        border.color: field.errorText !== "" ? Theme.error : menu.visible ? Theme.brandIndigo : Theme.border

        Text {
            x: 14
            width: parent.width - 52
            anchors.verticalCenter: parent.verticalCenter
            text: field.selectedName !== "" ? field.selectedName : qsTr(field.labelKey)
            font: Theme.font(15)
            color: field.selectedName !== "" ? Theme.textPrimary : Theme.textTertiary
            elide: Text.ElideRight
        }
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            size: 22
            color: Theme.textSecondary
        }
        TapHandler {
            onTapped: {
                if (field.items.length === 0)
                    AppSnackbar.error("No " + qsTr(field.labelKey).toLowerCase() + " available, you need to refresh the page.");
                else
                    menu.open();
            }
        }
    }
    Text {
        objectName: "profileFieldError_" + field.fieldKey
        width: parent.width
        visible: field.errorText !== ""
        text: field.errorText
        font: Theme.font(12)
        color: Theme.error
        wrapMode: Text.Wrap
    }

    Popup {
        id: menu

        objectName: "profileDropdownMenu_" + field.fieldKey
        y: box.y + box.height + 4
        width: box.width
        height: Math.min(300, search.height + list.contentHeight + 24)
        padding: 8
        onClosed: search.text = ""

        background: Rectangle {
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.border
        }

        contentItem: Column {
            spacing: 6

            TextField {
                id: search

                width: parent.width
                placeholderText: qsTr("profile_search_hint")
                font: Theme.font(14)
                color: Theme.textPrimary
                leftPadding: 34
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

                width: parent.width
                height: menu.availableHeight - search.height - 6
                clip: true
                model: field.items.filter(item => item.name.toLowerCase().includes(search.text.toLowerCase()))

                delegate: Rectangle {
                    id: entry

                    required property var modelData

                    objectName: "profileOption_" + field.fieldKey + "_" + entry.modelData.id
                    width: ListView.view.width
                    height: 40
                    radius: 8
                    color: entryTap.pressed || entry.modelData.id === field.selectedId ? Theme.withAlpha(Theme.brandIndigo, 0.12) : "transparent"

                    Text {
                        x: 10
                        width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.name
                        font: Theme.font(14)
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    TapHandler {
                        id: entryTap

                        onTapped: {
                            menu.close();
                            field.chosen(entry.modelData.id);
                        }
                    }
                }
            }
        }
    }
}
