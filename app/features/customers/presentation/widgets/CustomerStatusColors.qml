pragma Singleton
import QtQuick

// The colours of a customer's balance status ("overdue", "due", "advance", "cleared").
// Each function gives the name of a theme colour: `Theme[CustomerStatusColors.text(status)]`.
QtObject {
    // The card's strip and the hover border.
    function accent(status: string): string {
        return status === "overdue" ? "error" : status === "due" ? "warning" : "successAdaptive";
    }
    // The badge's fill and outline, at low opacity.
    function base(status: string): string {
        return status === "overdue" ? "danger" : status === "due" ? "warning" : "seriesEmerald";
    }
    // The badge's text, dark enough to read on the light theme's cards.
    function text(status: string): string {
        if (status === "overdue")
            return "onDangerContainer";
        if (status === "due")
            return "onWarningContainer";
        return "onSuccessContainer";
    }
}
