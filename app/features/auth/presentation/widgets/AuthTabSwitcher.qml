pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Login / Register: a rounded track with a pill under the selected half that slides over
// 280 ms. Choosing the other tab reports its index through `tabChosen`; the selected one does
// nothing.
Item {
    id: switcher

    property int currentIndex: 0

    signal tabChosen(int index)

    function choose(index: int) {
        if (index !== currentIndex)
            tabChosen(index);
    }

    implicitWidth: 320
    implicitHeight: 54

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.isDark ? Theme.surfaceMuted : Theme.mix(Theme.background, Theme.primarySoft, 0.7)
        border.width: 1
        border.color: Theme.borderSubtle
    }

    Rectangle {
        objectName: "authTabPill"
        y: 4
        x: 4 + (switcher.currentIndex === 0 ? 0 : (switcher.width - 8) / 2)
        width: (switcher.width - 8) / 2
        height: switcher.height - 8
        radius: 14
        color: Theme.brandIndigo
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.lighter(Theme.brandIndigo, 1.12)
            }
            GradientStop {
                position: 1
                color: Theme.brandIndigo
            }
        }

        Behavior on x {
            NumberAnimation {
                duration: Theme.reducedMotion ? 0 : 280
                easing.type: Easing.OutCubic
            }
        }
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: [
                {
                    "name": "login",
                    "title": qsTr("signin_login")
                },
                {
                    "name": "register",
                    "title": qsTr("signin_register")
                }
            ]

            delegate: Item {
                id: tab

                required property var modelData
                required property int index
                readonly property bool selected: switcher.currentIndex === index

                objectName: "authTab_" + tab.modelData.name
                width: switcher.width / 2
                height: switcher.height

                Text {
                    anchors.centerIn: parent
                    text: tab.modelData.title
                    font: Theme.font(15, tab.selected ? 700 : 600)
                    color: tab.selected ? Theme.onPrimary : Theme.textSecondary

                    Behavior on color {
                        ColorAnimation {
                            duration: Theme.reducedMotion ? 0 : 220
                            easing.type: Easing.OutCubic
                        }
                    }
                }

                TapHandler {
                    onTapped: switcher.choose(tab.index)
                }
            }
        }
    }
}
