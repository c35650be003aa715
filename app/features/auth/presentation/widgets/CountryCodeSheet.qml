pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.auth

// The sheet of dialling codes: one row per country (flag, name, code), the selected one marked.
// Only codes the service can serve can be picked; the others are shown dimmed with a note.
BottomSheet {
    id: sheet

    property string selectedCode

    signal picked(string code)

    objectName: "countryCodeSheet"
    cornerRadius: 20
    spacing: 0
    handleGap: 16
    padding: 0
    topPadding: 12
    bottomPadding: 24

    Text {
        x: 24
        text: "Select country code"
        font: Theme.font(18, 800)
        color: Theme.textPrimary
    }

    Item {
        width: 1
        height: 12
    }

    Repeater {
        model: AuthKit.countryOptions

        delegate: Item {
            id: option

            required property var modelData
            readonly property bool isSelected: modelData.code === sheet.selectedCode

            objectName: "countryOption_" + modelData.code
            width: sheet.availableWidth
            height: 60
            opacity: modelData.supported ? 1 : 0.45

            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                radius: 12
                color: option.isSelected ? Theme.primarySoft : optionTap.pressed ? Theme.surfaceMuted : "transparent"
            }

            CountryFlag {
                id: flag

                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                country: option.modelData
            }

            Column {
                anchors.left: flag.right
                anchors.leftMargin: 14
                anchors.right: code.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: parent.width
                    text: option.modelData.name
                    elide: Text.ElideRight
                    font: Theme.font(16, option.isSelected ? 700 : 500)
                    color: Theme.textPrimary
                }

                Text {
                    visible: !option.modelData.supported
                    text: "Indian (+91) numbers only for now"
                    font: Theme.font(12, 500)
                    color: Theme.textTertiary
                }
            }

            Text {
                id: code

                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: option.modelData.code
                font: Theme.font(15, 800)
                color: option.isSelected ? Theme.brandIndigo : Theme.textSecondary
            }

            TapHandler {
                id: optionTap

                enabled: option.modelData.supported
                onTapped: {
                    sheet.picked(option.modelData.code);
                    sheet.close();
                }
            }
        }
    }
}
