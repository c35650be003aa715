pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.shops

// The active shop and a menu of the owner's shops to switch to. `pillStyle`: a translucent white
// pill for the drawer's coloured header; else a full-width box for the sidebar.
Item {
    id: dropdown

    property string initialShopName
    property bool pillStyle: false
    property color accent: Theme.primary
    readonly property alias selector: selector
    readonly property color foreground: pillStyle ? Theme.onPrimary : Theme.textPrimary

    objectName: "shopSelector"
    implicitWidth: 200
    implicitHeight: pillStyle ? 38 : 46

    ShopSelectorCubit {
        id: selector

        initialShopName: dropdown.initialShopName
    }

    Rectangle {
        anchors.fill: parent
        radius: dropdown.pillStyle ? height / 2 : 12
        color: dropdown.pillStyle ? Theme.withAlpha(Theme.onPrimary, hover.hovered ? 0.26 : 0.18) : (hover.hovered ? Theme.withAlpha(dropdown.accent, 0.08) : Theme.surfaceMuted)
        border.width: 1
        border.color: dropdown.pillStyle ? Theme.withAlpha(Theme.onPrimary, 0.30) : Theme.border
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 10
        spacing: 8

        AppIcon {
            id: storeIcon

            anchors.verticalCenter: parent.verticalCenter
            name: "store"
            size: 18
            color: dropdown.pillStyle ? Theme.onPrimary : dropdown.accent
        }
        Text {
            objectName: "shopSelectorName"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - storeIcon.width - trailing.width - 2 * parent.spacing
            text: selector.currentShopName
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(14, 700)
            color: dropdown.foreground
        }
        Item {
            id: trailing

            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20

            BusyIndicator {
                anchors.fill: parent
                visible: selector.status === ActionStatus.Loading
                running: visible
            }
            AppIcon {
                anchors.centerIn: parent
                visible: selector.status !== ActionStatus.Loading
                name: "expand_more"
                size: 20
                color: dropdown.pillStyle ? Theme.onPrimary : Theme.textSecondary
            }
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: menu.open()
    }

    Popup {
        id: menu

        objectName: "shopSelectorMenu"
        y: dropdown.height + 4
        width: dropdown.pillStyle ? 200 : 260
        padding: 6
        onAboutToShow: selector.menuOpened()

        background: Rectangle {
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            SoftShadow {
                anchors.fill: parent
                z: -1
                radius: 12
                blur: 24
                offsetY: 8
                color: Theme.shadow
            }
        }
        contentItem: Column {
            Text {
                objectName: "shopSelectorPlaceholder"
                width: parent.width
                visible: selector.placeholderText !== ""
                text: selector.placeholderText
                wrapMode: Text.Wrap
                padding: 12
                font: Theme.font(13, 500)
                color: Theme.textTertiary
            }
            Repeater {
                model: selector.shops

                Rectangle {
                    id: row

                    required property var model

                    objectName: "shopSelectorEntry_" + model.id
                    width: parent.width
                    height: Math.max(44, rowContent.implicitHeight + 14)
                    radius: 8
                    color: rowHover.hovered ? Theme.withAlpha(dropdown.accent, 0.08) : "transparent"

                    Row {
                        id: rowContent

                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        spacing: 10

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "store"
                            size: 18
                            color: row.model.isCurrent ? dropdown.accent : Theme.textSecondary
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 18 - (check.visible ? check.width + parent.spacing : 0) - parent.spacing

                            Text {
                                width: parent.width
                                text: row.model.name
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Theme.font(14, row.model.isCurrent ? 700 : 500)
                                color: row.model.isCurrent ? dropdown.accent : Theme.textPrimary
                            }
                            Text {
                                objectName: "shopSelectorActiveCaption"
                                visible: row.model.isCurrent
                                text: "Active Shop"
                                font: Theme.font(11, 500)
                                color: Theme.textTertiary
                            }
                        }
                        AppIcon {
                            id: check

                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.model.isCurrent
                            name: "check_circle"
                            size: 18
                            color: dropdown.accent
                        }
                    }
                    HoverHandler {
                        id: rowHover
                    }
                    TapHandler {
                        onTapped: {
                            selector.chooseShop(row.model.id);
                            menu.close();
                        }
                    }
                }
            }
        }
    }
}
