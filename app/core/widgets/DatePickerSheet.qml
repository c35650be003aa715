import QtQuick
import app.core

// Picks one day, a month at a time, between `selection`'s first and last selectable days (the
// opener resets `selection` with the day to start from). Done hands the day on through
// `chosen`; closing the sheet any other way keeps what was there. `namePrefix` names its parts
// for tests: the calendar's, "…Close" and "…Done".
BottomSheet {
    id: sheet

    readonly property DateSelection selection: selection
    property string namePrefix

    signal chosen

    objectName: namePrefix + "Sheet"
    iconName: "calendar_today"
    closable: true
    closeName: namePrefix + "Close"

    DateSelection {
        id: selection
    }

    MonthCalendar {
        width: sheet.availableWidth
        month: selection
        namePrefix: sheet.namePrefix
    }
    AppButton {
        objectName: sheet.namePrefix + "Done"
        width: sheet.availableWidth
        enabled: selection.picked
        text: qsTr("done")
        onClicked: {
            sheet.close();
            sheet.chosen();
        }
    }
}
