pragma Singleton
import QtQuick

// The colours of an invoice's payment status by its tone: warning (pending, partial), success
// (paid, completed) and danger (unpaid, failed, refunded).
QtObject {
    function tone(status: string): string {
        if (status === "paid" || status === "completed")
            return "success";
        return status === "pending" || status === "partial" ? "warning" : "danger";
    }
    // The card's strip and the hover border.
    function accent(status: string): color {
        const t = tone(status);
        return t === "success" ? "#4ADE80" : t === "warning" ? "#FBBF24" : "#FB7185";
    }
    // The badge's fill and outline, at low opacity.
    function base(status: string): color {
        const t = tone(status);
        return t === "success" ? "#10B981" : t === "warning" ? "#F59E0B" : "#EF4444";
    }
    // The badge's text, dark enough to read on the light theme's cards.
    function text(status: string, dark: bool): color {
        const t = tone(status);
        if (t === "success")
            return dark ? "#4ADE80" : "#059669";
        if (t === "warning")
            return dark ? "#FBBF24" : "#B45309";
        return dark ? "#FB7185" : "#DC2626";
    }
}
