import QtQuick
import app.core
import app.features.products

// The form's essentials: the product name, the category and, side by side (3 : 2), the price
// and the unit.
ProductFormSection {
    id: section

    required property ProductForm form

    // The input of a form field of this section; null for the others.
    function fieldItem(name: string): Item {
        return name === "name" ? nameField : name === "categoryId" ? category : name === "price" ? price : null;
    }

    sectionKey: "essentials"
    icon: "storefront"
    title: qsTr("product_essentials")
    subtitle: qsTr("product_essentials_desc")

    FormTextField {
        id: nameField

        width: parent.width
        field: section.form.fields.field("name")
        namePrefix: "product"
        label: qsTr("product_name_label")
        required: true
    }
    ProductCategoryDropdown {
        id: category

        width: parent.width
        selectedId: section.form.fields.field("categoryId").text
        selectedName: section.form.categoryName
        errorText: section.form.fields.field("categoryId").error
        onChosen: (id, name) => section.form.chooseCategory(id, name)
    }
    Item {
        width: parent.width
        height: Math.max(price.height, unit.height)

        FormTextField {
            id: price

            width: (parent.width - 12) * 3 / 5
            field: section.form.fields.field("price")
            namePrefix: "product"
            label: qsTr("price")
            required: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
        ProductUnitDropdown {
            id: unit

            x: price.width + 12
            width: parent.width - x
            units: section.form.units
            selected: section.form.unit
            onChosen: chosenUnit => section.form.chooseUnit(chosenUnit)
        }
    }
}
