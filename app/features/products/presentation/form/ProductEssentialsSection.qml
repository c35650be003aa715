import QtQuick
import app

// The form's essentials: the product name, the category and, side by side (3 : 2), the price
// and the unit.
ProductFormSection {
    id: section

    required property ProductForm form
    readonly property var values: form.values
    readonly property var errors: form.errors

    sectionKey: "essentials"
    icon: "storefront"
    title: qsTr("product_essentials")
    subtitle: qsTr("product_essentials_desc")

    ProductFormTextField {
        width: parent.width
        form: section.form
        fieldKey: "name"
        labelKey: "product_name_label"
        isRequired: true
    }
    ProductCategoryDropdown {
        width: parent.width
        selectedId: section.values.categoryId ?? ""
        selectedName: section.values.categoryName ?? ""
        errorKey: section.errors.categoryId ?? ""
        onChosen: (id, name) => section.form.chooseCategory(id, name)
    }
    Item {
        width: parent.width
        height: Math.max(price.height, unit.height)

        ProductFormTextField {
            id: price

            width: (parent.width - 12) * 3 / 5
            form: section.form
            fieldKey: "price"
            labelKey: "price"
            isRequired: true
            numeric: true
        }
        ProductUnitDropdown {
            id: unit

            x: price.width + 12
            width: parent.width - x
            units: section.form.units
            selected: section.values.unit ?? "pcs"
            onChosen: chosenUnit => section.form.chooseUnit(chosenUnit)
        }
    }
}
