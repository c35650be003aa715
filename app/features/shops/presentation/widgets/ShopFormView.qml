pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.shops

// The shop form of the add and edit screens: name, the map location, address, pincode, state
// and city, phone, e-mail, PAN and GSTIN, and (editing) whether the shop is active, then the
// submit button. Fields are checked when the form is submitted. A point picked on the map fills
// the address, pincode, state and city from its lookup.
Flickable {
    id: view

    required property ShopFormCubit form
    readonly property bool compact: width < 600
    readonly property real formWidth: compact ? width - 32 : Math.min(640, width - 32)

    objectName: "shopFormScroll"
    contentWidth: width
    contentHeight: column.height + 48
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    LocationPickerPopup {
        id: locationPopup

        onPicked: (latitude, longitude) => view.form.pinLocation(latitude, longitude)
    }

    Column {
        id: column

        x: (view.width - width) / 2
        y: 8
        width: view.formWidth
        spacing: 20

        Rectangle {
            width: parent.width
            height: fields.height + 40
            radius: 18
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            Column {
                id: fields

                x: 20
                y: 20
                width: parent.width - 40
                spacing: 16

                FormTextField {
                    width: parent.width
                    field: view.form.fields.field("name")
                    namePrefix: "shopForm"
                    label: qsTr("shop_name_label")
                    hint: qsTr("shop_name_hint")
                    required: true
                }

                Column {
                    width: parent.width
                    spacing: 6

                    Text {
                        text: qsTr("location")
                        font: Theme.font(13, 600)
                        color: Theme.textPrimary
                        textFormat: Text.PlainText
                    }
                    Rectangle {
                        objectName: "shopFormLocation"
                        width: parent.width
                        height: 52
                        radius: 12
                        color: Theme.surfaceMuted
                        border.width: 1
                        border.color: Theme.border

                        AppIcon {
                            id: mapIcon

                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            name: "map"
                            size: 22
                            color: Theme.primary
                        }
                        Text {
                            objectName: "shopFormLocationText"
                            anchors.left: mapIcon.right
                            anchors.leftMargin: 10
                            anchors.right: chevron.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: view.form.resolveStatus === ActionStatus.Loading ? qsTr("shop_location_resolving") : view.form.hasPoint ? I18n.trArgs("shop_location_selected", {
                                "label": view.form.latitude.toFixed(4) + ", " + view.form.longitude.toFixed(4)
                            }) : qsTr("shop_location_pick")
                            font: Theme.font(14)
                            color: view.form.hasPoint ? Theme.textPrimary : Theme.textTertiary
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                        }
                        AppIcon {
                            id: chevron

                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron_right"
                            size: 22
                            color: Theme.textTertiary
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: locationPopup.openAt(view.form.hasPoint, view.form.latitude, view.form.longitude)
                        }
                    }
                }

                FormTextField {
                    width: parent.width
                    field: view.form.fields.field("address")
                    namePrefix: "shopForm"
                    label: qsTr("address")
                    hint: qsTr("shop_address_hint")
                    required: true
                }

                FormTextField {
                    width: parent.width
                    field: view.form.fields.field("pincode")
                    namePrefix: "shopForm"
                    label: qsTr("pincode")
                    hint: qsTr("field_required")
                    required: true
                    inputMethodHints: Qt.ImhDigitsOnly
                }

                Grid {
                    width: parent.width
                    columns: view.compact ? 1 : 2
                    columnSpacing: 12
                    rowSpacing: 16

                    SearchableDropdown {
                        objectName: "shopFormState"
                        width: view.compact ? parent.width : (parent.width - 12) / 2
                        label: qsTr("state")
                        hint: qsTr("state")
                        required: true
                        iconName: "map"
                        model: view.form.places.states
                        value: view.form.places.stateId
                        error: view.form.stateError
                        onChosen: value => view.form.chooseState(value)
                    }
                    SearchableDropdown {
                        objectName: "shopFormCity"
                        width: view.compact ? parent.width : (parent.width - 12) / 2
                        label: qsTr("city")
                        hint: qsTr("city")
                        required: true
                        iconName: "location_city"
                        model: view.form.places.cities
                        value: view.form.places.cityId
                        error: view.form.cityError
                        onChosen: value => view.form.chooseCity(value)
                    }
                }

                InlineLoadError {
                    objectName: "shopFormPlacesError"
                    width: parent.width
                    message: view.form.places.errorMessage
                    onRetryClicked: view.form.places.retry()
                }

                FormTextField {
                    width: parent.width
                    field: view.form.fields.field("phone")
                    namePrefix: "shopForm"
                    label: qsTr("phone_number")
                    hint: qsTr("shop_contact_hint")
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }

                FormTextField {
                    width: parent.width
                    field: view.form.fields.field("email")
                    namePrefix: "shopForm"
                    label: qsTr("email")
                    hint: qsTr("optional")
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }

                FormTextField {
                    width: parent.width
                    field: view.form.fields.field("panNumber")
                    namePrefix: "shopForm"
                    label: qsTr("shop_pan_label")
                    hint: qsTr("shop_pan_hint")
                    inputMethodHints: Qt.ImhUppercaseOnly
                }

                FormTextField {
                    width: parent.width
                    field: view.form.fields.field("gstin")
                    namePrefix: "shopForm"
                    label: qsTr("shop_gstin_label")
                    hint: qsTr("shop_gstin_hint")
                    inputMethodHints: Qt.ImhUppercaseOnly
                }

                ToggleTile {
                    objectName: "shopFormActive"
                    width: parent.width
                    visible: view.form.editing
                    title: qsTr("shop_is_active")
                    checked: view.form.isActive
                    onToggled: on => view.form.isActive = on
                }
            }
        }

        AppButton {
            objectName: "shopFormSubmit"
            width: parent.width
            enabled: view.form.status !== ActionStatus.Loading
            iconName: view.form.status === ActionStatus.Loading ? "" : "check"
            text: view.form.status === ActionStatus.Loading ? qsTr("loading") : qsTr(view.form.editing ? "update_shop" : "create_shop")
            onClicked: view.form.submit()
        }
    }
}
