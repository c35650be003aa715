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

            required property string code
            required property string flag
            required property string name
            required property string iso
            required property bool supported
            readonly property bool isSelected: code === sheet.selectedCode

            objectName: "countryOption_" + code
            width: sheet.availableWidth
            height: 60
            opacity: supported ? 1 : 0.45

            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                radius: 12
                color: option.isSelected ? Theme.primarySoft : optionTap.pressed ? Theme.surfaceMuted : "transparent"
            }

            CountryFlag {
                id: flagBadge

                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                flagText: option.flag
                isoCode: option.iso
            }

            Column {
                anchors.left: flagBadge.right
                anchors.leftMargin: 14
                anchors.right: codeText.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: parent.width
                    text: option.name
                    elide: Text.ElideRight
                    font: Theme.font(16, option.isSelected ? 700 : 500)
                    color: Theme.textPrimary
                }

                Text {
                    visible: !option.supported
                    text: "Indian (+91) numbers only for now"
                    font: Theme.font(12, 500)
                    color: Theme.textTertiary
                }
            }

            Text {
                id: codeText

                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: option.code
                font: Theme.font(15, 800)
                color: option.isSelected ? Theme.brandIndigo : Theme.textSecondary
            }

            TapHandler {
                id: optionTap

                enabled: option.supported
                onTapped: {
                    sheet.picked(option.code);
                    sheet.close();
                }
            }
        }
    }
}
