pragma Singleton
import QtQuick

// The colours of a customer's balance status ("overdue", "due", "advance", "cleared").
QtObject {
    // The card's strip and the hover border.
    function accent(status: string): color {
        return status === "overdue" ? "#FB7185" : status === "due" ? "#FBBF24" : "#4ADE80";
    }
    // The badge's fill and outline, at low opacity.
    function base(status: string): color {
        return status === "overdue" ? "#EF4444" : status === "due" ? "#F59E0B" : "#10B981";
    }
    // The badge's text, dark enough to read on the light theme's cards.
    function text(status: string, dark: bool): color {
        if (status === "overdue")
            return dark ? "#F87171" : "#DC2626";
        if (status === "due")
            return dark ? "#FBBF24" : "#B45309";
        return dark ? "#34D399" : "#059669";
    }
}
