pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.invoices

// The invoice's customer: the avatar with the initials, the name, and the phone, e-mail and
// address when the invoice has them ("No contact details" when it has none).
Row {
    id: section

    required property InvoiceDetailPageModel model
    readonly property var contacts: [
        {
            "icon": "phone",
            "text": section.model.phone
        },
        {
            "icon": "mail_outline",
            "text": section.model.email
        },
        {
            "icon": "place",
            "text": section.model.address
        }
    ]
    readonly property bool hasContact: model.phone !== "" || model.email !== "" || model.address !== ""

    spacing: 12

    Rectangle {
        width: 48
        height: 48
        radius: 24
        color: section.model.avatarColor

        Text {
            anchors.centerIn: parent
            text: section.model.initials
            font: Theme.font(16, 800)
            color: Theme.onPrimary
        }
    }
    Column {
        width: section.width - 60
        spacing: 6

        Text {
            objectName: "invoiceDetailCustomer"
            width: parent.width
            text: section.model.customerName
            font: Theme.font(17, 800)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            visible: !section.hasContact
            text: qsTr("invoice_no_contact")
            font: Theme.font(13)
            color: Theme.textTertiary
        }
        Repeater {
            model: section.contacts

            Row {
                id: contact

                required property var modelData

                visible: contact.modelData.text !== ""
                width: parent.width
                spacing: 8

                AppIcon {
                    name: contact.modelData.icon
                    size: 16
                    color: Theme.textSecondary
                }
                Text {
                    width: parent.width - 24
                    text: contact.modelData.text
                    font: Theme.font(13)
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
