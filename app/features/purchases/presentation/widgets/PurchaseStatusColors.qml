pragma Singleton
import QtQuick

// The colours of an order's status ("ordered", "partial", "received", "cancelled", "unknown").
// Each function gives the name of a theme colour: `Theme[PurchaseStatusColors.text(status)]`.
QtObject {
    // The status's text and border colour.
    function text(status: string): string {
        if (status === "received")
            return "onSuccessContainer";
        if (status === "ordered")
            return "onWarningContainer";
        if (status === "partial")
            return "onInfoContainer";
        if (status === "cancelled")
            return "onDangerContainer";
        return "onNeutralContainer";
    }
    // The status's fill.
    function fill(status: string): string {
        if (status === "received")
            return "successContainer";
        if (status === "ordered")
            return "warningContainer";
        if (status === "partial")
            return "infoContainer";
        if (status === "cancelled")
            return "dangerContainer";
        return "neutralContainer";
    }
}
