pragma Singleton
import QtQuick

// The colours of an invoice's payment status by its tone: warning (pending, partial), success
// (paid, completed) and danger (unpaid, failed, refunded).
// Each function gives the name of a theme colour: `Theme[InvoiceStatusColors.text(status)]`.
QtObject {
    function tone(status: string): string {
        if (status === "paid" || status === "completed")
            return "success";
        return status === "pending" || status === "partial" ? "warning" : "danger";
    }
    // The card's strip and the hover border.
    function accent(status: string): string {
        const t = tone(status);
        return t === "success" ? "successAdaptive" : t === "warning" ? "warning" : "error";
    }
    // The badge's fill and outline, at low opacity.
    function base(status: string): string {
        const t = tone(status);
        return t === "success" ? "seriesEmerald" : t === "warning" ? "warning" : "danger";
    }
    // The badge's text, dark enough to read on the light theme's cards.
    function text(status: string): string {
        const t = tone(status);
        if (t === "success")
            return "onSuccessContainer";
        if (t === "warning")
            return "onWarningContainer";
        return "onDangerContainer";
    }
}
