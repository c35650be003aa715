pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A month of `month`'s calendar: the month and year between arrows to the months before and
// after, the weekday initials from Monday, and the days, marked as `month` says (picked, inside
// a range, or not selectable). A tap on a day picks it. `namePrefix` names the arrows, the month
// and each day ("…Day_15") for tests.
Column {
    id: calendar

    required property CalendarMonth month
    property string namePrefix

    spacing: 8

    Item {
        width: calendar.width
        height: 40

        IconButton {
            objectName: calendar.namePrefix + "Previous"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            enabled: calendar.month.canShowPrevious
            opacity: enabled ? 1 : 0.3
            iconName: "chevron_left"
            onClicked: calendar.month.showPrevious()
        }
        Text {
            objectName: calendar.namePrefix + "Month"
            anchors.centerIn: parent
            text: I18n.tr(["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"][calendar.month.shownMonth]) + " " + calendar.month.shownYear
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
        IconButton {
            objectName: calendar.namePrefix + "Next"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            enabled: calendar.month.canShowNext
            opacity: enabled ? 1 : 0.3
            iconName: "chevron_right"
            onClicked: calendar.month.showNext()
        }
    }
    Grid {
        id: grid

        readonly property real cell: calendar.width / 7

        objectName: calendar.namePrefix + "Grid"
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
            model: calendar.month.leadingBlanks + calendar.month.daysInMonth

            Item {
                id: cell

                required property int index
                readonly property int day: index - calendar.month.leadingBlanks + 1
                readonly property int dayKind: day > 0 ? calendar.month.dayStates[day - 1] : CalendarMonth.Unavailable

                objectName: day > 0 ? calendar.namePrefix + "Day_" + day : ""
                width: grid.cell
                height: 38

                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2, 36)
                    height: 36
                    radius: 18
                    visible: cell.day > 0
                    color: cell.dayKind === CalendarMonth.Endpoint ? Theme.primary : cell.dayKind === CalendarMonth.Inside ? Theme.withAlpha(Theme.primary, 0.14) : "transparent"

                    Text {
                        anchors.centerIn: parent
                        text: cell.day
                        font: Theme.font(13, cell.dayKind === CalendarMonth.Endpoint ? 800 : 500)
                        color: cell.dayKind === CalendarMonth.Endpoint ? Theme.onPrimary : cell.dayKind === CalendarMonth.Unavailable ? Theme.withAlpha(Theme.textSecondary, 0.35) : Theme.textPrimary
                    }
                }
                TapHandler {
                    enabled: cell.day > 0
                    onTapped: calendar.month.pickDay(cell.day)
                }
            }
        }
    }
}
