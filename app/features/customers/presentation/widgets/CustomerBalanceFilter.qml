pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customers

// Four equal segments choosing which customers the list shows by balance: all, with a
// balance, owing (due) and cleared.
Rectangle {
    id: filter

    required property CustomerFiltersCubit filters
    readonly property var segments: [
        {
            "value": "all",
            "key": "filter_all"
        },
        {
            "value": "withBalance",
            "key": "filter_with_balance"
        },
        {
            "value": "withDue",
            "key": "filter_with_due"
        },
        {
            "value": "cleared",
            "key": "cleared"
        }
    ]

    height: 44
    radius: 12
    color: Theme.surfaceMuted

    Row {
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: filter.segments

            Rectangle {
                id: segment

                required property var modelData
                readonly property bool selected: filter.filters.balanceFilter === modelData.value

                objectName: "customerFilter_" + modelData.value
                width: parent.width / 4
                height: parent.height
                radius: 9
                color: segment.selected ? Theme.card : "transparent"

                Behavior on color {
                    ColorAnimation {
                        duration: 180
                    }
                }

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    text: I18n.tr(segment.modelData.key)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font: Theme.font(13, segment.selected ? 700 : 500)
                    color: segment.selected ? Theme.primary : Theme.textSecondary
                }
                TapHandler {
                    onTapped: filter.filters.selectBalanceFilter(segment.modelData.value)
                }
            }
        }
    }
}
