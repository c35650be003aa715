pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// One cart line: thumbnail, name, unit price and line total, and either the minus / quantity /
// plus control (counted goods) or the weight pill that reopens the weighing (weighed goods).
// A swipe from the end towards the start removes the line.
SwipeDelegate {
    id: tile

    readonly property real textScale: TextScaleScope.factor
    required property string lineId
    required property string name
    required property string quantityText
    required property string unitLabel
    required property string unitPriceText
    required property string lineTotalText
    required property bool weighed
    required property string imageUrl
    // The service's word on this line's stock when it refused the sale; empty otherwise.
    required property string stockNotice
    property bool sheetMode: false
    property bool compact: false

    signal incrementRequested
    signal decrementRequested
    signal removeRequested
    signal editWeightRequested

    objectName: "posCartLine_" + lineId
    implicitHeight: content.implicitHeight + 16
    padding: 8
    focusPolicy: Qt.NoFocus
    swipe.left: null
    swipe.onCompleted: tile.removeRequested()
    // The style's settling of a released swipe; none when motion is reduced.
    swipe.transition: Transition {
        enabled: !Theme.reducedMotion

        SmoothedAnimation {
            velocity: 3
            easing.type: Easing.InOutCubic
        }
    }

    swipe.right: Rectangle {
        width: tile.width
        height: tile.height
        radius: 12
        color: PosRules.rose

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("pos_remove")
                color: Theme.onPrimary
                font: Theme.font(Math.round(13 * tile.textScale), 700)
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "delete"
                size: 18
                color: Theme.onPrimary
            }
        }
    }
    background: Rectangle {
        radius: 12
        color: Theme.card
        border.width: tile.weighed ? 1.5 : 1
        border.color: tile.weighed ? Theme.withAlpha(PosRules.amber, 0.7) : Theme.borderSubtle
    }
    contentItem: Item {
        id: content

        implicitHeight: Math.max(thumb.height, texts.implicitHeight)

        Rectangle {
            id: thumb

            width: tile.sheetMode || tile.compact ? 40 : 48
            height: width
            radius: 8
            color: Theme.surfaceMuted
            border.width: 1
            border.color: tile.weighed ? PosRules.amber : Theme.border
            clip: true

            AppIcon {
                anchors.centerIn: parent
                name: tile.weighed ? "scale" : "inventory_2"
                size: 20
                color: Theme.textTertiary
                visible: thumbImage.failed
            }
            AppNetworkImage {
                id: thumbImage

                anchors.fill: parent
                imageUrl: tile.imageUrl
                visible: !failed
            }
        }
        Column {
            id: texts

            anchors.left: thumb.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            spacing: 4

            Item {
                width: parent.width
                height: nameText.implicitHeight

                Text {
                    id: nameText

                    anchors.left: parent.left
                    anchors.right: totalText.left
                    anchors.rightMargin: 8
                    text: tile.name
                    color: Theme.textPrimary
                    font: Theme.font(Math.round((tile.compact ? 13 : 14) * tile.textScale), 700)
                    elide: Text.ElideRight
                }
                Text {
                    id: totalText

                    objectName: "posCartLineTotal_" + tile.lineId
                    anchors.right: parent.right
                    text: tile.lineTotalText
                    color: Theme.textPrimary
                    font: Theme.font(Math.round((tile.compact ? 13 : 14) * tile.textScale), 800)
                }
            }
            Item {
                width: parent.width
                height: 32

                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.unitPriceText
                    color: tile.weighed ? PosRules.amber : Theme.textSecondary
                    font: Theme.font(Math.round(12 * tile.textScale), 500)
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6

                    // Weighed goods show the weight pill, counted goods the quantity stepper;
                    // each line makes only its own.
                    Repeater {
                        model: tile.weighed ? 1 : 0

                        delegate: AbstractButton {
                            id: weightPill

                            objectName: "posCartWeight_" + tile.lineId
                            height: 30
                            width: pillRow.implicitWidth + 16
                            leftPadding: 8
                            rightPadding: 8
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: qsTr("pos_edit_weight")
                            background: Rectangle {
                                radius: 15
                                color: Theme.withAlpha(PosRules.amber, 0.16)
                                border.width: weightPill.visualFocus ? 2 : 1
                                border.color: PosRules.amber
                            }
                            contentItem: Row {
                                id: pillRow

                                spacing: 4

                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: tile.quantityText + " " + tile.unitLabel
                                    color: Theme.textPrimary
                                    font: Theme.font(Math.round(12 * tile.textScale), 700)
                                }
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "tune"
                                    size: 14
                                    color: PosRules.amber
                                }
                            }
                            onClicked: tile.editWeightRequested()
                        }
                    }
                    Repeater {
                        model: tile.weighed ? 0 : 1

                        delegate: Rectangle {
                            height: 30
                            width: qtyRow.implicitWidth + 4
                            radius: 15
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.border

                            Row {
                                id: qtyRow

                                anchors.centerIn: parent
                                spacing: 2

                                IconButton {
                                    objectName: "posCartMinus_" + tile.lineId
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 26
                                    height: 26
                                    iconSize: 16
                                    iconName: "remove"
                                    tip: "-"
                                    onClicked: tile.decrementRequested()
                                }
                                Text {
                                    objectName: "posCartQuantity_" + tile.lineId
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.max(22, implicitWidth)
                                    horizontalAlignment: Text.AlignHCenter
                                    text: tile.quantityText
                                    color: Theme.textPrimary
                                    font: Theme.font(Math.round(13 * tile.textScale), 800)
                                }
                                IconButton {
                                    objectName: "posCartPlus_" + tile.lineId
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 26
                                    height: 26
                                    iconName: "add"
                                    iconSize: 16
                                    iconColor: Theme.onPrimary
                                    restColor: PosRules.accent(Theme.isDark)
                                    pressedColor: Theme.lowerLightness(restColor, 0.08)
                                    ringColor: Theme.textPrimary
                                    tip: "+"
                                    onClicked: tile.incrementRequested()
                                }
                            }
                        }
                    }
                    IconButton {
                        objectName: "posCartRemove_" + tile.lineId
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        iconSize: 16
                        iconName: "delete_outline"
                        iconColor: PosRules.rose
                        tip: qsTr("pos_remove")
                        onClicked: tile.removeRequested()
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 4
                visible: tile.stockNotice.length > 0

                AppIcon {
                    id: noticeIcon

                    name: "error_outline"
                    size: 14
                    color: PosRules.rose
                }
                Text {
                    objectName: "posCartStockNotice_" + tile.lineId
                    width: parent.width - noticeIcon.width - parent.spacing
                    text: tile.stockNotice
                    color: PosRules.rose
                    wrapMode: Text.Wrap
                    font: Theme.font(Math.round(12 * tile.textScale), 600)
                }
            }
        }
    }
}
