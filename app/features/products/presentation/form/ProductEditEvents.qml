pragma Singleton
import QtQuick

// Tells the screens that list or show products that the product form saved one, so they reload.
QtObject {
    signal productSaved
}
