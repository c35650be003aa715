import QtQuick
import app.core

// A dashboard tab whose page is not part of the program yet, named by its title.
NotAvailablePage {
    property string titleKey

    objectName: "dashboardTabPlaceholder"
    location: qsTr(titleKey)
}
