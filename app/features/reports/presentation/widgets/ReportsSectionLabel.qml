import QtQuick
import app.core

// A section's label over the report's cards ("KEY METRICS").
Text {
    property bool compactWindow: false

    font: Theme.font(compactWindow ? 13 : 14, 800, I18n.letterSpacing(0.6))
    color: Theme.textSecondary
}
