pragma Singleton
import QtQuick

// The status colours of delivery orders: the colour of the stripe and label, and the badge's
// fill.
// Each function gives the name of a theme colour: `Theme[DeliveryStatusColors.of(status)]`.
QtObject {
    function of(status: string): string {
        switch (status) {
        case "delivered":
            return "successAdaptive";
        case "cancelled":
            return "onNeutralContainer";
        case "returned":
            return "error";
        default:
            return "warning";
        }
    }

    function fillOf(status: string): string {
        switch (status) {
        case "delivered":
            return "successContainer";
        case "cancelled":
            return "neutralContainer";
        case "returned":
            return "dangerContainer";
        default:
            return "warningContainer";
        }
    }
}
