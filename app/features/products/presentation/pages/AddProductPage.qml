import QtQuick
import app.core
import app.features.products

// Creates a product, or edits the one handed over as `product` (a Product in a variant). One
// column with a save bar at the bottom below 600 wide; from 600 two columns (6 : 5) with a save
// card and a Submit button in the top bar. Sections: images, essentials, codes, pricing and
// stock (collapsed until opened for a new product; with Manage Stock when editing), description.
Item {
    id: page

    property var product
    readonly property bool wide: Responsive.isWide(width)
    readonly property bool editing: form.editing
    readonly property color accent: Theme.primary
    // Images are processed or the product is sent: the save buttons wait.
    readonly property bool busy: form.status === ActionStatus.Loading || form.imagesStatus === ActionStatus.Loading

    // Opens the section of the first field with a message and scrolls it into view once the
    // messages have taken their place, unless the form was scrolled meanwhile. A section that
    // opens grows the form over its animation: each growth tries again until the field shows.
    function showFirstError() {
        const name = form.fields.firstError;
        if (pricing.fieldItem(name))
            pricing.expanded = true;
        scrollToError.scrolledFrom = scroll.contentY;
        scrollToError.revealing = true;
        scrollToError.restart();
    }

    function scrollToFirstError() {
        const name = form.fields.firstError;
        const field = essentials.fieldItem(name) ?? identifiers.fieldItem(name) ?? pricing.fieldItem(name);
        if (!field || scroll.contentY !== scrollToError.scrolledFrom) {
            scrollToError.revealing = false;
            return;
        }
        const top = field.mapToItem(scroll.contentItem, 0, 0).y;
        if (top >= scroll.contentY && top + field.height <= scroll.contentY + scroll.height) {
            scrollToError.revealing = false;
            return;
        }
        scroll.contentY = Math.max(0, Math.min(top - 24, scroll.contentHeight - scroll.height));
        scrollToError.scrolledFrom = scroll.contentY;
    }

    objectName: "addProductPage"
    Component.onCompleted: form.open(page.product)

    ProductForm {
        id: form

        onRefused: page.showFirstError()
    }
    // The screens that show the product follow the catalogue's announcement of the save.
    ActionToasts {
        status: form.status
        errorMessage: form.errorMessage
        successText: qsTr(page.editing ? "toast_update_success" : "toast_add_success")
        onSucceeded: Router.pop()
    }
    ActionToasts {
        status: form.imagesStatus
        errorMessage: form.imagesErrorMessage
        refusals: form.imageRefusals
    }
    Timer {
        id: scrollToError

        property real scrolledFrom
        property bool revealing: false

        interval: 1
        onTriggered: page.scrollToFirstError()
    }
    Connections {
        target: scroll
        enabled: scrollToError.revealing

        function onContentHeightChanged() {
            scrollToError.restart();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Rectangle {
        id: appBar

        width: parent.width
        height: 60
        color: Theme.surface

        PageHeader {
            x: 8
            width: parent.width - 16
            height: parent.height
            title: qsTr(page.editing ? "edit_product" : "add_product")
            titleSize: 18
            titleName: "addProductTitle"
            backName: "addProductBack"
            gap: 12
            onBackClicked: Router.pop()

            AppButton {
                objectName: "addProductSubmit"
                visible: page.wide
                variant: "text"
                enabled: !page.busy
                text: qsTr("submit")
                onClicked: form.save()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    Flickable {
        id: scroll

        objectName: "addProductScroll"
        anchors.top: appBar.bottom
        anchors.bottom: page.wide ? parent.bottom : saveBar.top
        width: parent.width
        contentWidth: width
        contentHeight: content.height + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: content

            readonly property real columnGap: 20
            readonly property real leftWidth: page.wide ? (width - columnGap) * 6 / 11 : width
            readonly property real rightX: page.wide ? leftWidth + columnGap : 0
            readonly property real rightWidth: page.wide ? width - rightX : width

            x: (scroll.width - width) / 2
            y: 20
            width: Math.min(page.wide ? 1100 : 640, scroll.width - 32)
            height: Math.max(description.y + description.height, saveCard.visible ? saveCard.y + saveCard.height : 0, pricing.y + pricing.height)

            ProductImagesPicker {
                id: images

                width: content.leftWidth
                form: form
            }
            ProductEssentialsSection {
                id: essentials

                y: images.y + images.height + 16
                width: content.leftWidth
                form: form
                entranceIndex: 1
            }
            ProductIdentifiersSection {
                id: identifiers

                y: essentials.y + essentials.height + 16
                width: content.leftWidth
                form: form
                entranceIndex: 2
                onScanClicked: scanMessage.show()
            }
            ProductInventorySection {
                id: pricing

                x: content.rightX
                y: page.wide ? 0 : identifiers.y + identifiers.height + 16
                width: content.rightWidth
                form: form
                entranceIndex: page.wide ? 4 : 3
                onManageStockClicked: stockSheet.openFor(form.stockProduct())
            }
            ProductFormSection {
                id: description

                y: page.wide ? identifiers.y + identifiers.height + 16 : pricing.y + pricing.height + 16
                width: content.leftWidth
                sectionKey: "description"
                icon: "notes"
                title: qsTr("description_label")
                subtitle: qsTr("description_desc")
                collapsible: true
                initiallyExpanded: page.wide
                entranceIndex: page.wide ? 3 : 4

                FormTextField {
                    width: parent.width
                    field: form.fields.field("description")
                    namePrefix: "product"
                    label: qsTr("description_label")
                    hint: qsTr("description_hint")
                    lines: 4
                }
            }
            Rectangle {
                id: saveCard

                objectName: "addProductSaveCard"
                visible: page.wide
                x: content.rightX
                y: pricing.y + pricing.height + 16
                width: content.rightWidth
                height: saveColumn.height + 32
                radius: 18
                color: Theme.card
                border.width: 1
                border.color: Theme.borderSubtle

                Column {
                    id: saveColumn

                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 8

                    Text {
                        width: parent.width
                        text: qsTr(page.editing ? "edit_product" : "add_product")
                        font: Theme.font(17, 700)
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "addProductSaveCardNote"
                        width: parent.width
                        text: qsTr(page.editing ? "product_edit_desc" : "product_essentials_desc")
                        font: Theme.font(13)
                        color: Theme.textSecondary
                        wrapMode: Text.Wrap
                    }
                    Item {
                        width: 1
                        height: 6
                    }
                    ProductSaveButton {
                        objectName: "addProductSaveCardButton"
                        width: parent.width
                        busy: page.busy
                        text: qsTr(page.editing ? "save_changes" : "add_product")
                        onClicked: form.save()
                    }
                }
            }
        }
    }

    ProductFormActionBar {
        id: saveBar

        visible: !page.wide
        anchors.bottom: parent.bottom
        width: parent.width
        height: visible ? implicitHeight : 0
        busy: page.busy
        editing: page.editing
        onSaveClicked: form.save()
    }

    // The scan action's plain message bar: this platform reads no barcodes.
    Rectangle {
        id: scanMessage

        function show() {
            visible = true;
            scanTimer.restart();
        }

        objectName: "addProductScanMessage"
        visible: false
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.wide ? 16 : saveBar.height + 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 560)
        height: scanText.implicitHeight + 28
        radius: 8
        color: Theme.inverseSurface

        Text {
            id: scanText

            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("pos_fast_scan_unavailable")
            font: Theme.font(14)
            color: Theme.onInverseSurface
            wrapMode: Text.Wrap
        }
        Timer {
            id: scanTimer

            interval: 3000
            onTriggered: scanMessage.visible = false
        }
    }

    // The form follows the saved stock through the catalogue's announcement.
    ManageStockSheet {
        id: stockSheet
    }
}
