pragma Singleton
import QtQuick

// Tells the catalogue's screens about changes made on another page, since a closed page hands
// its opener no result.
QtObject {
    // A product was saved by the product form: a detail page showing it reloads.
    signal productSaved(string productId)
    // The detail page closed after the product was changed or deleted: lists showing it reload.
    signal productChanged(string productId)
}
