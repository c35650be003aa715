import QtQuick
import app.core

// The outline shared by the sign-in kit's inputs: corners of 16, the adaptive primary colour
// 1.5 wide while `focused`, the border colour 1 wide otherwise; filled with surfaceMuted in the
// dark theme, primarySoft (focused) or the background in the light theme.
Rectangle {
    property bool focused: false

    implicitHeight: 54
    radius: 16
    color: Theme.isDark ? Theme.surfaceMuted : focused ? Theme.primarySoft : Theme.background
    border.width: focused ? 1.5 : 1
    border.color: focused ? Theme.primary : Theme.border
}
