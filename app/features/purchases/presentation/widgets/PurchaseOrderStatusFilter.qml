pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.purchases

// The order list's status chips: all, ordered, partial, received, cancelled, in equal segments;
// the chosen one is raised. A chip tap reloads the list with that status.
Rectangle {
    id: filter

    required property PurchaseOrdersListingCubit listing
    // PurchaseOrderStatus numbers: all 0, received 1, ordered 2, partial 3, cancelled 4.
    readonly property var chips: [
        {
            "status": 0,
            "key": "filter_all"
        },
        {
            "status": 2,
            "key": "po_status_ordered"
        },
        {
            "status": 3,
            "key": "po_status_partial"
        },
        {
            "status": 1,
            "key": "po_status_received"
        },
        {
            "status": 4,
            "key": "po_status_cancelled"
        }
    ]

    height: 44
    radius: 12
    color: Theme.surfaceMuted
    border.width: 1
    border.color: Theme.borderSubtle

    Row {
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: filter.chips

            Rectangle {
                id: chip

                required property var modelData
                readonly property bool selected: filter.listing.statusFilter === modelData.status

                objectName: "purchaseStatusChip_" + modelData.status
                width: parent.width / 5
                height: parent.height
                radius: 9
                color: chip.selected ? Theme.card : "transparent"

                Behavior on color {
                    ColorAnimation {
                        duration: 180
                    }
                }

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    text: I18n.tr(chip.modelData.key)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font: Theme.font(13, chip.selected ? 700 : 500)
                    color: chip.selected ? (Theme.isDark ? Theme.textPrimary : Theme.primary) : Theme.textSecondary
                }
                TapHandler {
                    onTapped: filter.listing.setStatusFilter(chip.modelData.status)
                }
            }
        }
    }
}
