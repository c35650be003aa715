pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// The layout toggle, then the all chip and one chip per category. Chips take the keyboard
// focus with Tab and act on Space or Enter.
Item {
    id: strip

    required property KeyedListModel categories
    required property string selectedId
    required property int layoutMode
    property bool compact: false

    signal categorySelected(string categoryId)
    signal layoutToggled

    readonly property list<string> modeIcons: ["grid_view", "apps", "view_agenda"]
    readonly property list<string> modeKeys: ["pos_layout_3col", "pos_layout_4col", "pos_layout_flat"]

    implicitHeight: compact ? 40 : 48
    // The selected chip shows, also when the grid's scrolling chose it.
    onSelectedIdChanged: {
        const index = strip.categories.indexOfKey(strip.selectedId);
        if (index >= 0)
            list.positionViewAtIndex(index, ListView.Contain);
    }

    AbstractButton {
        id: toggle

        objectName: "posLayoutToggle"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: strip.compact ? 32 : 38
        height: width
        focusPolicy: Qt.StrongFocus
        ToolTip.visible: hovered
        ToolTip.text: qsTr(strip.modeKeys[strip.layoutMode])
        Accessible.name: qsTr(strip.modeKeys[strip.layoutMode])
        background: Rectangle {
            radius: 10
            color: Theme.withAlpha(PosRules.accent(Theme.isDark), 0.08)
            border.width: toggle.visualFocus ? 2 : 1
            border.color: PosRules.accent(Theme.isDark)
        }
        contentItem: AppIcon {
            name: strip.modeIcons[strip.layoutMode]
            size: strip.compact ? 16 : 20
            color: PosRules.accent(Theme.isDark)
        }
        onClicked: strip.layoutToggled()
    }
    PosCategoryChip {
        id: allChip

        objectName: "posCategoryChip_all"
        anchors.left: toggle.right
        anchors.leftMargin: 8
        compact: strip.compact
        text: qsTr("filter_all")
        iconName: "grid_view"
        selected: strip.selectedId === ""
        onClicked: strip.categorySelected("")
    }
    ListView {
        id: list

        objectName: "posCategoryChips"
        anchors.left: allChip.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        rightMargin: 16
        boundsBehavior: Flickable.StopAtBounds
        model: strip.categories
        delegate: Item {
            id: cell

            required property string categoryId
            required property string name
            required property string image

            width: chip.width
            height: list.height

            PosCategoryChip {
                id: chip

                compact: strip.compact
                objectName: "posCategoryChip_" + cell.categoryId
                text: cell.name
                imageUrl: cell.image
                selected: strip.selectedId === cell.categoryId
                onClicked: strip.categorySelected(cell.categoryId)
            }
        }
    }
}
