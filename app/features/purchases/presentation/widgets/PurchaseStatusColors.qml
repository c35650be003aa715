pragma Singleton
import QtQuick

// The colours of an order's status ("ordered", "partial", "received", "cancelled", "unknown").
QtObject {
    // The status's text and border colour.
    function text(status: string, dark: bool): color {
        if (status === "received")
            return dark ? "#34D399" : "#059669";
        if (status === "ordered")
            return dark ? "#FBBF24" : "#B45309";
        if (status === "partial")
            return dark ? "#60A5FA" : "#2563EB";
        if (status === "cancelled")
            return dark ? "#F87171" : "#DC2626";
        return dark ? "#94A3B8" : "#64748B";
    }
    // The status's fill.
    function fill(status: string, dark: bool): color {
        if (status === "received")
            return dark ? "#3310B981" : "#D1FAE5";
        if (status === "ordered")
            return dark ? "#33F59E0B" : "#FEF3C7";
        if (status === "partial")
            return dark ? "#333B82F6" : "#DBEAFE";
        if (status === "cancelled")
            return dark ? "#33EF4444" : "#FEE2E2";
        return dark ? "#3394A3B8" : "#F1F5F9";
    }
}
