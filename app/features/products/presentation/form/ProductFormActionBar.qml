import QtQuick
import app.core

// The narrow form's save bar: one full-width button ("Save Changes" when editing, else "Add
// Product"), disabled with a white spinner while the form is busy.
Rectangle {
    id: bar

    property bool busy: false
    property bool editing: false
    readonly property color accent: Theme.primary

    signal saveClicked

    implicitHeight: 50 + 28
    color: Theme.surface

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.divider
    }
    ProductSaveButton {
        objectName: "productSaveBarButton"
        x: 16
        y: 14
        width: parent.width - 32
        busy: bar.busy
        text: qsTr(bar.editing ? "save_changes" : "add_product")
        onClicked: bar.saveClicked()
    }
}
