pragma Singleton
import QtQuick

// The colour and label text key of each transfer status, by the status's name.
// Each function gives the name of a theme colour: `Theme[TransferStatusColors.colour(status)]`.
QtObject {
    function colour(status: string): string {
        switch (status) {
        case "approved":
            return "info";
        case "dispatched":
            return "seriesCyan";
        case "completed":
            return "success";
        case "cancelled":
            return "danger";
        default:
            return "warning";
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
