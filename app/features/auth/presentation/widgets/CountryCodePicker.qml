pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.auth

// The dialling code of a phone field: the flag, the code and a small arrow; a tap opens the
// country sheet and reports the row picked there. A code outside the table shows as India.
Item {
    id: picker

    property string selectedCode: "+91"
    readonly property var selected: AuthKit.selectedCountry(selectedCode)

    signal picked(string code)

    implicitWidth: row.implicitWidth + 8
    implicitHeight: 40

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 4

        CountryFlag {
            anchors.verticalCenter: parent.verticalCenter
            flagText: picker.selected.flag
            isoCode: picker.selected.iso
        }

        Text {
            objectName: "countryCodeText"
            anchors.verticalCenter: parent.verticalCenter
            text: picker.selected.code
            font: Theme.font(15, 800)
            color: Theme.textPrimary
        }

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_drop_down"
            size: 18
            color: Theme.textSecondary
        }
    }

    TapHandler {
        onTapped: picker.openSheet()
    }

    function openSheet() {
        const sheet = sheetComponent.createObject(picker) as CountryCodeSheet;
        sheet.open();
    }

    Component {
        id: sheetComponent

        CountryCodeSheet {
            selectedCode: picker.selectedCode
            onPicked: code => picker.picked(code)
            onClosed: destroy()
        }
    }
}
