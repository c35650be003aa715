pragma Singleton
import QtQuick

// The colour and label text key of each transfer status, by the status's name.
QtObject {
    function colour(status: string): color {
        switch (status) {
        case "approved":
            return "#2196F3";
        case "dispatched":
            return "#00B4D8";
        case "completed":
            return "#4CAF50";
        case "cancelled":
            return "#F44336";
        default:
            return "#FF9800";
        }
    }
    function labelKey(status: string): string {
        switch (status) {
        case "approved":
            return "transfer_badge_approved";
        case "dispatched":
            return "transfer_badge_in_transit";
        case "completed":
            return "transfer_badge_received";
        case "cancelled":
            return "transfer_badge_cancelled";
        default:
            return "transfer_badge_pending";
        }
    }
}
