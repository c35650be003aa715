pragma Singleton
import QtQuick

// Tells the product pages that the product form saved a product, so they show it as saved.
QtObject {
    signal productSaved
}
