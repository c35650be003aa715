pragma Singleton
import QtQuick

// The colour and label of each transfer status, by the status's name.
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
    function label(status: string): string {
        switch (status) {
        case "approved":
            return "APPROVED";
        case "dispatched":
            return "IN TRANSIT";
        case "completed":
            return "RECEIVED";
        case "cancelled":
            return "CANCELLED";
        default:
            return "PENDING";
        }
    }
}
