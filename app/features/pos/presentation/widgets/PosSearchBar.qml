import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// The catalogue's search field with its clear and scanner buttons. Every change of the text is
// reported; Enter submits the text (a scanner ends its code with Enter).
Rectangle {
    id: bar

    readonly property real textScale: TextScaleScope.factor
    property alias text: field.text
    readonly property bool fieldFocused: field.activeFocus

    signal textEdited(string text)
    signal submitted(string text)
    signal scannerPressed

    function focusField() {
        field.forceActiveFocus();
    }
    // The next text typed replaces the selected one.
    function selectAll() {
        field.forceActiveFocus();
        field.selectAll();
    }
    function clear() {
        field.clear();
        bar.textEdited("");
    }

    implicitHeight: 46
    radius: 14
    color: Theme.surface
    border.width: field.activeFocus ? 2 : 1
    border.color: field.activeFocus ? PosRules.accent(Theme.isDark) : Theme.border

    AppIcon {
        id: searchIcon

        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 20
        color: field.activeFocus ? PosRules.accent(Theme.isDark) : Theme.textTertiary
    }
    TextField {
        id: field

        objectName: "posSearchField"
        anchors.left: searchIcon.right
        anchors.right: clearButton.visible ? clearButton.left : divider.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 6
        placeholderText: qsTr("pos_search_hint_short")
        placeholderTextColor: Theme.textTertiary
        color: Theme.textPrimary
        font: Theme.font(Math.round(15 * bar.textScale), 500)
        background: null
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextEdited: bar.textEdited(text)
        onAccepted: bar.submitted(text)
        Keys.onEscapePressed: event => {
            if (field.text === "") {
                event.accepted = false;
                return;
            }
            bar.clear();
        }
    }
    ToolButton {
        id: clearButton

        objectName: "posSearchClear"
        anchors.right: divider.left
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text !== ""
        focusPolicy: Qt.NoFocus
        ToolTip.visible: hovered
        ToolTip.text: qsTr("pos_clear_search")
        contentItem: AppIcon {
            name: "close"
            size: 18
            color: Theme.textSecondary
        }
        background: null
        onClicked: {
            bar.clear();
            field.forceActiveFocus();
        }
    }
    Rectangle {
        id: divider

        anchors.right: scanButton.left
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: 22
        color: Theme.border
    }
    ToolButton {
        id: scanButton

        objectName: "posScannerButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        contentItem: AppIcon {
            name: "qr_code_scanner"
            size: 20
            color: PosRules.accent(Theme.isDark)
        }
        background: null
        onClicked: bar.scannerPressed()
    }
}
