pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.receipt_settings

// Paper width tiles, the font size strip and the copies stepper.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit
    readonly property receiptSettingsView settings: cubit.settings
    readonly property real innerWidth: width - (framed ? 32 : 0)
    readonly property color cyan: Theme.seriesCyan

    iconName: "aspect_ratio"
    title: I18n.tr("receipt_paper_font")

    AppText {
        textStyle: "labelLarge"
        text: I18n.tr("receipt_paper_width")
    }
    Row {
        spacing: 8

        Repeater {
            model: [
                {
                    "id": "mm58",
                    "label": "58mm"
                },
                {
                    "id": "mm80",
                    "label": "80mm"
                },
                {
                    "id": "a5",
                    "label": "A5"
                },
                {
                    "id": "a4",
                    "label": "A4"
                }
            ]

            delegate: Rectangle {
                id: widthTile

                required property var modelData
                readonly property bool selected: card.settings.paperWidth === modelData.id

                objectName: "receiptPaper_" + modelData.id
                width: (card.innerWidth - 24) / 4
                height: 58
                radius: 12
                color: selected ? Theme.withAlpha(card.cyan, 0.12) : "transparent"
                border.width: selected ? 2 : 1
                border.color: selected ? card.cyan : Theme.borderSubtle

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 2

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: widthTile.modelData.label
                        font: Theme.font(14, 700)
                        color: widthTile.selected ? card.cyan : Theme.textPrimary
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: I18n.tr("receipt_paper_" + widthTile.modelData.id + "_sub")
                        font: Theme.font(10)
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: card.cubit.updatePaperWidth(widthTile.modelData.id)
                }
            }
        }
    }

    AppText {
        textStyle: "labelLarge"
        text: I18n.tr("receipt_font_size")
    }
    Rectangle {
        width: card.innerWidth
        height: 40
        radius: 10
        color: Theme.surfaceMuted

        Row {
            anchors.fill: parent
            anchors.margins: 3

            Repeater {
                model: ["small", "medium", "large"]

                delegate: Rectangle {
                    id: sizePart

                    required property string modelData
                    readonly property bool selected: card.settings.fontSize === modelData
                    readonly property color accent: Theme.primary

                    objectName: "receiptFont_" + modelData
                    width: (card.innerWidth - 6) / 3
                    height: 34
                    radius: 8
                    color: selected ? Theme.withAlpha(accent, 0.16) : "transparent"

                    Text {
                        anchors.centerIn: parent
                        text: I18n.tr("receipt_font_" + sizePart.modelData)
                        font: Theme.font(13, sizePart.selected ? 700 : 500)
                        color: sizePart.selected ? sizePart.accent : Theme.textSecondary
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: card.cubit.updateFontSize(sizePart.modelData)
                    }
                }
            }
        }
    }

    Item {
        width: card.innerWidth
        height: Math.max(copiesTexts.implicitHeight, 40)

        Column {
            id: copiesTexts

            anchors.left: parent.left
            anchors.right: stepper.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: I18n.tr("receipt_print_copies")
                font: Theme.font(14, 600)
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
            }
            Text {
                width: parent.width
                text: I18n.tr("receipt_print_copies_sub")
                font: Theme.font(12)
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
        }
        Row {
            id: stepper

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            ReceiptStepperButton {
                objectName: "receiptCopiesDecrement"
                iconName: "remove"
                enabled: card.settings.canDecrementCopies
                onTapped: card.cubit.decrementPrintCopies()
            }
            Text {
                objectName: "receiptCopies"
                width: 28
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: card.cubit.hasSettings ? String(card.settings.printCopies) : ""
                font: Theme.font(16, 700)
                color: Theme.textPrimary
            }
            ReceiptStepperButton {
                objectName: "receiptCopiesIncrement"
                iconName: "add"
                enabled: card.settings.canIncrementCopies
                onTapped: card.cubit.incrementPrintCopies()
            }
        }
    }
}
