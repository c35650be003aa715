import QtQuick
import app.core
import app.features.reports

// Picks a range of days for the selling list: a month at a time, the last 30 days chosen when
// it opens, days from three years back to today. Apply hands the range on; closing it any
// other way changes nothing.
BottomSheet {
    id: sheet

    readonly property DateRangeSelection selection: selection

    signal applied

    function openFresh() {
        selection.resetToToday();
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

    MonthCalendar {
        width: sheet.availableWidth
        month: selection
        namePrefix: "sellingRange"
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
