pragma ComponentBehavior: Bound
import QtQuick
import app

// Picks a range of days for the selling list: a month at a time, the last 30 days chosen when
// it opens, days from three years back to today. Apply hands the range on; closing it any
// other way changes nothing.
BottomSheet {
    id: sheet

    readonly property DateRangeSelection selection: selection

    signal applied

    function openFresh() {
        selection.reset(new Date());
        open();
    }

    objectName: "sellingRangeSheet"
    title: qsTr("filter_custom")
    iconName: "calendar_today"
    closable: true
    closeName: "sellingRangeClose"

    DateRangeSelection {
        id: selection
    }

    Item {
        width: sheet.availableWidth
        height: 40

        IconButton {
            objectName: "sellingRangePrevious"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            enabled: selection.canShowPrevious
            opacity: enabled ? 1 : 0.3
            iconName: "chevron_left"
            onClicked: selection.showPrevious()
        }
        Text {
            objectName: "sellingRangeMonth"
            anchors.centerIn: parent
            text: I18n.tr(["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"][selection.shownMonth]) + " " + selection.shownYear
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
        IconButton {
            objectName: "sellingRangeNext"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            enabled: selection.canShowNext
            opacity: enabled ? 1 : 0.3
            iconName: "chevron_right"
            onClicked: selection.showNext()
        }
    }
    Grid {
        id: grid

        readonly property real cell: sheet.availableWidth / 7

        objectName: "sellingRangeGrid"
        columns: 7

        Repeater {
            model: ["mon", "tue", "wed", "thu", "fri", "sat", "sun"]

            Text {
                required property string modelData

                width: grid.cell
                height: 28
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: I18n.tr(modelData)
                font: Theme.font(11, 600)
                color: Theme.textSecondary
            }
        }
        Repeater {
            model: selection.leadingBlanks + selection.daysInMonth

            Item {
                id: cell

                required property int index
                readonly property int day: index - selection.leadingBlanks + 1
                readonly property int dayKind: day > 0 ? selection.shownDayState(day) : DateRangeSelection.Unavailable

                objectName: day > 0 ? "sellingRangeDay_" + day : ""
                width: grid.cell
                height: 38

                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2, 36)
                    height: 36
                    radius: 18
                    visible: cell.day > 0
                    color: cell.dayKind === DateRangeSelection.Endpoint ? Theme.primary : cell.dayKind === DateRangeSelection.Inside ? Theme.withAlpha(Theme.primary, 0.14) : "transparent"

                    Text {
                        anchors.centerIn: parent
                        text: cell.day
                        font: Theme.font(13, cell.dayKind === DateRangeSelection.Endpoint ? 800 : 500)
                        color: cell.dayKind === DateRangeSelection.Endpoint ? "white" : cell.dayKind === DateRangeSelection.Unavailable ? Theme.withAlpha(Theme.textSecondary, 0.35) : Theme.textPrimary
                    }
                }
                TapHandler {
                    enabled: cell.day > 0
                    onTapped: selection.pickDay(cell.day)
                }
            }
        }
    }
    AppButton {
        objectName: "sellingRangeApply"
        width: sheet.availableWidth
        enabled: selection.complete
        text: qsTr("selling_range_apply")
        onClicked: {
            sheet.close();
            sheet.applied();
        }
    }
}
