import QtQuick

// The root view every screen lives under.
Item {
    objectName: "quilloApp"
}
