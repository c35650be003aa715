pragma Singleton
import QtQuick

// Tells the screens that list or show products that one was saved by the product form, or
// changed or deleted on its detail page, so they reload.
QtObject {
    signal productSaved
}
