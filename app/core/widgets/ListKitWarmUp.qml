import QtQuick
import QtQuick.Controls
import app.core

// One of each part the list screens are made of, made once out of sight by ListKitPreload: the
// header with its buttons, the list body with its message, placeholders, a grid and a list
// with their busy indicator, a card's surface and a sheet. Never shown.
Item {
    objectName: "listKitWarmUp"
    visible: false

    PageHeader {
        title: "-"
        subtitle: "-"

        IconButton {
            iconName: "sort"
        }
        AppButton {
            iconName: "add"
            text: "-"
        }
    }
    ListPage {
        body: ListBody.Error
        errorText: "-"
        skeleton: SharedShimmerBox {
            width: 4
            height: 4
        }
    }
    GridView {
        model: 0
        footer: BusyIndicator {
            running: false
        }
    }
    ListView {
        model: 0
    }
    CardFrame {
        StatusStripCard {
            accent: Theme.primary
            initials: "-"
            avatarColor: Theme.primary
        }
    }
    BottomSheet {
        title: "-"
        iconName: "sort"
    }
}
