import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import app.core
import app.features.products

// Adds or changes a category: its picture and name. Below 600 wide a bottom sheet that a press
// outside closes; wider a dialog that only its close button closes. It closes itself once the
// save was confirmed; a failed save keeps everything entered.
BottomSheet {
    id: sheet

    required property CategoryManagementCubit cubit
    readonly property bool compact: parent ? parent.width < 600 : true
    readonly property color accent: Theme.primary

    function openNew() {
        form.startNew();
        sheet.open();
    }

    function openEdit(categoryId: string, name: string, image: string) {
        form.startEdit(categoryId, name, image, image !== "");
        sheet.open();
    }

    objectName: "categoryFormSheet"
    maxWidth: compact ? (parent ? parent.width : 0) : Math.min(480, (parent ? parent.width : 0) - 48)
    docked: compact
    fill: Theme.surface
    spacing: 20
    padding: 24
    topPadding: compact ? 12 : 24
    closePolicy: compact ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    title: form.editing ? qsTr("edit_category") : qsTr("add_category")
    titleName: "categoryFormTitle"
    subtitle: qsTr("add_category_hint")
    iconName: form.editing ? "edit" : "category"
    iconColor: sheet.accent
    closable: true
    closeEnabled: form.status !== ActionStatus.Loading
    closeName: "categoryFormClose"
    onOpened: nameField.forceActiveFocus()

    CategoryForm {
        id: form

        cubit: sheet.cubit
        onStatusChanged: {
            if (form.status === ActionStatus.Success)
                sheet.close();
        }
    }
    ActionToasts {
        status: form.status
        errorMessage: form.errorMessage
        successText: form.editing ? qsTr("category_updated") : qsTr("category_added")
    }

    Row {
        width: parent.width
        spacing: 16

        Rectangle {
            id: pictureTile

            objectName: "categoryPictureTile"
            width: 80
            height: 80
            radius: 16
            color: Theme.background
            border.width: 1
            border.color: Theme.border

            RoundedClip {
                anchors.fill: parent
                anchors.margins: 1
                radius: pictureTile.radius

                CategoryPicture {
                    anchors.fill: parent
                    picture: form.picture
                }
            }
            AppIcon {
                anchors.centerIn: parent
                visible: form.picture === ""
                name: "add_photo_alternate"
                size: 30
                color: sheet.accent
            }
            MouseArea {
                anchors.fill: parent
                onClicked: form.pickPicture()
            }
            Rectangle {
                objectName: "categoryPictureRemove"
                x: parent.width - width + 6
                y: -6
                width: 24
                height: 24
                radius: 12
                visible: form.hasPicture && form.status !== ActionStatus.Loading
                color: Theme.textPrimary

                AppIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 16
                    color: Theme.surface
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: form.removePicture()
                }
            }
        }
        Column {
            width: parent.width - pictureTile.width - parent.spacing
            spacing: 8

            FormTextField {
                id: nameField

                width: parent.width
                field: form.name
                namePrefix: "category"
                label: qsTr("category_name")
                hint: qsTr("category_name")
                readOnly: form.status === ActionStatus.Loading
                inputObjectName: "categoryNameField"
                errorObjectName: "categoryNameError"
                onAccepted: form.save()
            }
        }
    }
    T.Button {
        id: saveButton

        objectName: "categorySaveButton"
        width: parent.width
        height: 52
        enabled: form.status !== ActionStatus.Loading
        text: form.editing ? qsTr("edit_category") : qsTr("save_category")
        onClicked: form.save()

        contentItem: Item {
            Text {
                anchors.centerIn: parent
                visible: form.status !== ActionStatus.Loading
                text: saveButton.text
                font: Theme.font(16, 700)
                color: Theme.onPrimary
            }
            BusySpinner {
                anchors.centerIn: parent
                visible: form.status === ActionStatus.Loading
                color: Theme.onPrimary
            }
        }
        background: Rectangle {
            radius: 14
            color: form.status === ActionStatus.Loading ? Theme.withAlpha(sheet.accent, 0.5) : sheet.accent
        }
    }
}
