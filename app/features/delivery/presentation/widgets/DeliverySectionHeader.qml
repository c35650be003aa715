import QtQuick
import app.core

// The title of a dashboard section: an icon on a tint, the title and a count line under it.
Row {
    id: sectionHeader

    property string title
    property string subtitle
    property string iconName

    spacing: 10

    Rectangle {
        width: 34
        height: 34
        radius: 10
        color: Theme.withAlpha(Theme.primary, 0.12)

        AppIcon {
            anchors.centerIn: parent
            name: sectionHeader.iconName
            size: 18
            color: Theme.primary
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter

        Text {
            text: sectionHeader.title
            font: Theme.font(16, 800)
            color: Theme.textPrimary
        }
        Text {
            objectName: sectionHeader.objectName + "Subtitle"
            text: sectionHeader.subtitle
            font: Theme.font(12)
            color: Theme.textSecondary
        }
    }
}
