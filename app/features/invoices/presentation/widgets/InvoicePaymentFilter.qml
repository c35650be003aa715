pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.invoices

// Three equal segments choosing which invoices the list shows: all, paid and unpaid.
Rectangle {
    id: filter

    required property InvoiceFiltersCubit filters
    readonly property var segments: [
        {
            "value": "all",
            "key": "filter_all"
        },
        {
            "value": "paid",
            "key": "filter_paid"
        },
        {
            "value": "unpaid",
            "key": "filter_unpaid"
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
                readonly property bool selected: filter.filters.paymentFilter === modelData.value

                objectName: "invoiceFilter_" + modelData.value
                width: parent.width / 3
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
                    onTapped: filter.filters.selectPaymentFilter(segment.modelData.value)
                }
            }
        }
    }
}
