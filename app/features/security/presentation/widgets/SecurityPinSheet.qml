pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.security

// The bottom sheet that takes the PINs for changing (current, new, confirmation) or removing
// (current) the app PIN, on its own keypad or from the keyboard. It closes when the page's
// state holder reports success; a request keeps running when the sheet is dismissed.
BottomSheet {
    id: sheet

    property alias mode: sheetCubit.mode
    property alias security: sheetCubit.security

    objectName: "securityPinSheetPopup"
    maxWidth: 450
    cornerRadius: 28
    bordered: true
    spacing: 0
    handleGap: 18
    padding: 24
    topPadding: 12
    onClosed: sheetCubit.close()

    SecurityPinSheetCubit {
        id: sheetCubit

        readonly property bool done: sheetCubit.status === ActionStatus.Success

        onDoneChanged: {
            if (sheetCubit.done)
                sheet.close();
        }
    }

    FocusScope {
        objectName: "securityPinSheet"
        width: parent.width
        implicitHeight: column.implicitHeight
        focus: true
        Keys.onPressed: event => {
            if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
                event.accepted = true;
                sheetCubit.entry.press(String(event.key - Qt.Key_0));
            } else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
                event.accepted = true;
                sheetCubit.entry.removeLast();
            }
        }

        Column {
            id: column

            width: parent.width

            Text {
                objectName: "securityPinSheetTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr(sheetCubit.titleKey)
                font: Theme.font(18, 900)
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
            }

            Item {
                width: 1
                height: 6
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr(sheetCubit.subtitleKey)
                font: Theme.font(13)
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }

            Item {
                visible: sheetCubit.mode === PinSheetModes.Change
                width: 1
                height: 14
            }

            Row {
                visible: sheetCubit.mode === PinSheetModes.Change
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                Repeater {
                    model: 3

                    Rectangle {
                        required property int index

                        width: index <= sheetCubit.step ? 22 : 8
                        height: 8
                        radius: 4
                        color: index <= sheetCubit.step ? Theme.primary : Theme.border

                        Behavior on width {
                            NumberAnimation {
                                duration: 220
                            }
                        }
                    }
                }
            }

            Item {
                width: 1
                height: 22
            }

            Row {
                objectName: "securityPinSheetDots"
                anchors.horizontalCenter: parent.horizontalCenter

                Repeater {
                    model: 4

                    Item {
                        id: dotSlot

                        required property int index
                        readonly property bool filled: index < sheetCubit.entry.length

                        width: 16 + 14
                        height: 16

                        Rectangle {
                            anchors.centerIn: parent
                            width: dotSlot.filled ? 14 : 12
                            height: width
                            radius: width / 2
                            color: dotSlot.filled ? Theme.primary : "transparent"
                            border.width: dotSlot.filled ? 0 : 1.6
                            border.color: Theme.textTertiary

                            Behavior on width {
                                NumberAnimation {
                                    duration: 180
                                    easing.type: Easing.OutBack
                                }
                            }
                        }
                    }
                }
            }

            Item {
                visible: sheetCubit.errorMessage !== ""
                width: 1
                height: 10
            }

            Text {
                objectName: "securityPinSheetError"
                visible: sheetCubit.errorMessage !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: sheetCubit.errorMessage
                font: Theme.font(13, 600)
                color: Theme.error
            }

            Item {
                width: 1
                height: 22
            }

            Grid {
                id: keypad

                readonly property real cellWidth: (width - 2 * columnSpacing) / 3

                width: parent.width
                columns: 3
                columnSpacing: 10
                rowSpacing: 10

                Repeater {
                    model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "<"]

                    Item {
                        id: cell

                        required property string modelData

                        width: keypad.cellWidth
                        height: keypad.cellWidth / 1.45

                        Rectangle {
                            objectName: cell.modelData === "<" ? "securityPinKeyDelete" : "securityPinKey" + cell.modelData
                            anchors.fill: parent
                            visible: cell.modelData !== ""
                            radius: 14
                            color: tap.pressed ? Theme.mix(Theme.surfaceMuted, Theme.primary, 0.12) : Theme.surfaceMuted
                            opacity: sheetCubit.status === ActionStatus.Loading ? 0.5 : 1

                            Text {
                                anchors.centerIn: parent
                                visible: cell.modelData !== "<"
                                text: cell.modelData
                                font: Theme.font(22, 700)
                                color: Theme.textPrimary
                            }

                            AppIcon {
                                anchors.centerIn: parent
                                visible: cell.modelData === "<"
                                name: "backspace"
                                size: 22
                                color: Theme.textSecondary
                            }

                            // An exclusive grab: a passive one would let the tap reach the
                            // page's tiles under the sheet as well.
                            TapHandler {
                                id: tap

                                enabled: sheetCubit.status !== ActionStatus.Loading
                                gesturePolicy: TapHandler.ReleaseWithinBounds
                                onTapped: {
                                    if (cell.modelData === "<")
                                        sheetCubit.entry.removeLast();
                                    else
                                        sheetCubit.entry.press(cell.modelData);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
