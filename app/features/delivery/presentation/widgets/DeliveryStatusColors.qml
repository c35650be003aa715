pragma Singleton
import QtQuick

// The status colours of delivery orders, the same in both themes: the colour of the stripe and
// label, and the badge's fill.
QtObject {
    function of(status: string): color {
        switch (status) {
        case "delivered":
            return "#4ADE80";
        case "cancelled":
            return "#64748B";
        case "returned":
            return "#FB7185";
        default:
            return "#FBBF24";
        }
    }

    function fillOf(status: string): color {
        switch (status) {
        case "delivered":
            return "#3322C55E";
        case "cancelled":
            return "#3364748B";
        case "returned":
            return "#33EF4444";
        default:
            return "#33F59E0B";
        }
    }
}
