import QtQuick
import app

// Test-only scene: the UI kit's views side by side, for people to look at in light and dark,
// English and Hindi. Rendered by `quillo-screenshot --scene tests/ui/qml/KitGallery.qml OUT.png
// [--theme light|dark] [--lang en|hi] --size 1280x960` (the theme comes from the stored setting,
// like the client's, the language from the `language` property).
Window {
    id: gallery

    property string language: "en"
    readonly property var texts: ({
            "en": {
                "title": "UI kit",
                "subtitle": "Theme, toasts and shared views",
                "palette": "Palette",
                "typography": "Typography",
                "headline": "Today's sales",
                "titleText": "Udhaar due ₹4,500",
                "body": "GST is included in the MRP of every item.",
                "caption": "Updated 2 minutes ago",
                "controls": "Buttons and fields",
                "save": "Save",
                "edit": "Edit",
                "skip": "Skip",
                "disabled": "Disabled",
                "phone": "Phone number",
                "shopName": "Shop name",
                "shopValue": "Sharma General Store",
                "search": "Search products",
                "images": "Logos and pictures",
                "loading": "Loading",
                "toasts": "Toasts",
                "orderTitle": "Order placed",
                "orderMessage": "Payment of ₹1,250 received in cash",
                "errorMessage": "Could not save the product. Please check your internet connection and try again. Your changes stay on this device until then, so nothing is lost.",
                "warningMessage": "Only 3 left of Basmati Rice 5 kg",
                "infoMessage": "Syncing your shop data",
                "home": "Home",
                "pos": "POS",
                "products": "Products",
                "customers": "Customers",
                "profile": "Profile",
                "glass": "Glass bottom bar"
            },
            "hi": {
                "title": "यूआई किट",
                "subtitle": "थीम, सूचनाएँ और साझा व्यू",
                "palette": "रंग पट्टी",
                "typography": "अक्षर शैली",
                "headline": "आज की बिक्री",
                "titleText": "बकाया उधार ₹4,500",
                "body": "हर वस्तु के MRP में GST शामिल है।",
                "caption": "2 मिनट पहले अपडेट किया गया",
                "controls": "बटन और फ़ील्ड",
                "save": "सहेजें",
                "edit": "संपादित करें",
                "skip": "छोड़ें",
                "disabled": "निष्क्रिय",
                "phone": "फ़ोन नंबर",
                "shopName": "दुकान का नाम",
                "shopValue": "शर्मा जनरल स्टोर",
                "search": "उत्पाद खोजें",
                "images": "लोगो और चित्र",
                "loading": "लोड हो रहा है",
                "toasts": "सूचनाएँ",
                "orderTitle": "ऑर्डर हो गया",
                "orderMessage": "₹1,250 का नकद भुगतान प्राप्त हुआ",
                "errorMessage": "उत्पाद सहेजा नहीं जा सका। कृपया अपना इंटरनेट कनेक्शन जांचें और पुनः प्रयास करें। तब तक आपके बदलाव इसी डिवाइस पर रहेंगे, कुछ भी नहीं खोएगा।",
                "warningMessage": "बासमती चावल 5 किलो के केवल 3 बचे",
                "infoMessage": "आपकी दुकान का डेटा सिंक हो रहा है",
                "home": "होम",
                "pos": "बिलिंग",
                "products": "उत्पाद",
                "customers": "ग्राहक",
                "profile": "प्रोफ़ाइल",
                "glass": "ग्लास बॉटम बार"
            }
        })
    readonly property var t: texts[language] || texts.en
    readonly property var paletteRoles: ["background", "surface", "surfaceMuted", "card", "textPrimary", "textSecondary", "textTertiary", "border", "borderSubtle", "divider", "primarySoft", "violetSoft", "purpleSoft", "successSoft", "shadowLight", "shadow", "shadowStrong", "error"]

    width: 1280
    height: 960
    visible: true
    color: Theme.background

    AppThemeCubit {
        id: appTheme
    }

    Binding {
        target: Theme
        property: "cubit"
        value: appTheme
    }

    component SectionTitle: AppText {
        textStyle: "titleMedium"
        width: parent ? parent.width : implicitWidth
        elide: Text.ElideRight
    }

    component Panel: Rectangle {
        default property alias content: panelColumn.data

        width: 400
        height: panelColumn.implicitHeight + 32
        radius: 16
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        Column {
            id: panelColumn

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
        }
    }

    Row {
        x: 24
        y: 24
        spacing: 24

        // Column 1: brand, palette, typography.
        Column {
            width: 400
            spacing: 20

            Row {
                spacing: 16

                QuilloLogo3D {
                    logoScale: 0.6
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    AppText {
                        textStyle: "headlineSmall"
                        text: gallery.t.title
                    }
                    AppText {
                        textStyle: "bodyMedium"
                        text: gallery.t.subtitle + " · " + Theme.mode
                    }
                }
            }

            Panel {
                SectionTitle {
                    text: gallery.t.palette
                }
                Grid {
                    columns: 5
                    columnSpacing: 8
                    rowSpacing: 8

                    Repeater {
                        model: gallery.paletteRoles

                        delegate: Column {
                            required property string modelData

                            width: 66
                            spacing: 3

                            Rectangle {
                                width: 66
                                height: 30
                                radius: 8
                                color: Theme[modelData]
                                border.width: 1
                                border.color: Theme.isDark ? Theme.withAlpha(Theme.onPrimary, 0.25) : Theme.withAlpha(Theme.scrim, 0.12)
                            }
                            AppText {
                                width: 66
                                textStyle: "labelSmall"
                                fontSize: 9
                                text: modelData
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                    }
                }
                Row {
                    spacing: 8

                    Repeater {
                        model: [Theme.primary, Theme.secondary, Theme.navSelected, Theme.brandIndigo, Theme.lightIndigo, Theme.deepIndigo]

                        delegate: Rectangle {
                            required property color modelData

                            width: 55
                            height: 18
                            radius: 9
                            color: modelData
                        }
                    }
                }
            }

            Panel {
                SectionTitle {
                    text: gallery.t.typography
                }
                AppText {
                    textStyle: "headlineMedium"
                    text: gallery.t.headline
                }
                AppText {
                    textStyle: "titleLarge"
                    text: gallery.t.titleText
                }
                AppText {
                    width: parent.width
                    textStyle: "bodyLarge"
                    wrapMode: Text.Wrap
                    text: gallery.t.body
                }
                AppText {
                    textStyle: "bodySmall"
                    text: gallery.t.caption
                }
                AppText {
                    textStyle: "labelLarge"
                    color: Theme.error
                    text: "₹ 12,34,567.50"
                }
            }
        }

        // Column 2: controls, icons, logos and pictures.
        Column {
            width: 400
            spacing: 20

            Panel {
                SectionTitle {
                    text: gallery.t.controls
                }
                Flow {
                    width: parent.width
                    spacing: 8

                    AppButton {
                        text: gallery.t.save
                        iconName: "check"
                    }
                    AppButton {
                        variant: "outlined"
                        text: gallery.t.edit
                    }
                    AppButton {
                        variant: "text"
                        text: gallery.t.skip
                    }
                    AppButton {
                        enabled: false
                        text: gallery.t.disabled
                    }
                }
                AppTextField {
                    width: parent.width
                    label: gallery.t.phone
                    placeholderText: "98765 43210"
                }
                AppTextField {
                    width: parent.width
                    label: gallery.t.shopName
                    text: gallery.t.shopValue
                }
                AppTextField {
                    width: parent.width
                    placeholderText: gallery.t.search
                }
                Row {
                    spacing: 12

                    Repeater {
                        model: ["home", "point_of_sale", "inventory_2", "people", "person", "receipt_long", "storefront", "verified_user", "login", "warning"]

                        delegate: AppIcon {
                            required property string modelData

                            name: modelData
                            size: 24
                            color: Theme.textSecondary
                        }
                    }
                }
            }

            Panel {
                SectionTitle {
                    text: gallery.t.images
                }
                Row {
                    spacing: 12

                    ShopLogoImage {
                        initials: "SG"
                        size: 56
                        radius: 16
                    }
                    ShopLogoImage {
                        initials: "RK"
                        size: 44
                        radius: 22
                    }
                    ShopLogoImage {
                        initials: "शर"
                        size: 44
                        radius: 12
                    }
                    ShopLogoImage {
                        initials: "MB"
                        size: 36
                        radius: 10
                        backgroundColor: Theme.successSoft
                        textColor: Theme.onSuccessContainer
                    }
                    // A logo path that can never load (not an http address): the initials.
                    ShopLogoImage {
                        logoUrl: ""
                        localLogoPath: "/nonexistent/picked.png"
                        initials: "AB"
                        size: 36
                        radius: 18
                    }
                }
                Row {
                    spacing: 12

                    AppNetworkImage {
                        width: 96
                        height: 72
                        imageUrl: "file:///etc/hosts"
                        resolveUrl: false
                        errorView: Component {
                            Rectangle {
                                radius: 12
                                color: Theme.surfaceMuted

                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "broken_image"
                                    color: Theme.textTertiary
                                }
                            }
                        }
                    }
                    SharedShimmerScope {
                        width: 96
                        height: 72

                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            color: Theme.background
                        }
                        SharedShimmerBox {
                            anchors.fill: parent
                            anchors.margins: 8
                            radius: 8
                        }
                        AppText {
                            anchors.centerIn: parent
                            textStyle: "labelSmall"
                            text: gallery.t.loading
                        }
                    }
                }
            }
        }

        // Column 3: shimmer, toasts, glass bar.
        Column {
            width: 400
            spacing: 20

            // Placeholders pulse on the page background, as lists show them while loading.
            Item {
                width: 400
                height: 64

                SharedShimmerScope {
                    width: parent.width
                    height: 64

                    SharedShimmerBox {
                        width: 48
                        height: 48
                        radius: 24
                    }
                    SharedShimmerBox {
                        x: 64
                        y: 4
                        width: 220
                        height: 14
                        radius: 7
                    }
                    SharedShimmerBox {
                        x: 64
                        y: 26
                        width: 150
                        height: 12
                        radius: 6
                    }
                    SharedShimmerBox {
                        x: 64
                        y: 46
                        width: 260
                        height: 10
                        radius: 5
                    }
                }
            }

            Column {
                width: 400
                spacing: 16

                SectionTitle {
                    text: gallery.t.toasts
                }
                AppSnackbarCard {
                    width: 400
                    type: "success"
                    title: gallery.t.orderTitle
                    message: gallery.t.orderMessage
                    duration: 600000
                    incoming: "fade"
                }
                AppSnackbarCard {
                    width: 400
                    type: "error"
                    message: gallery.t.errorMessage
                    duration: 600000
                    incoming: "fade"
                }
                AppSnackbarCard {
                    width: 400
                    type: "warning"
                    message: gallery.t.warningMessage
                    duration: 600000
                    incoming: "fade"
                }
                AppSnackbarCard {
                    width: 400
                    type: "info"
                    message: gallery.t.infoMessage
                    duration: 600000
                    incoming: "fade"
                }
            }

            Item {
                width: 400
                height: 150
                clip: true

                // Something colourful for the glass to sit over.
                Item {
                    id: behindBar

                    anchors.fill: parent

                    Rectangle {
                        anchors.fill: parent
                        radius: 16
                        color: Theme.surfaceMuted
                    }
                    Rectangle {
                        x: 30
                        y: 36
                        width: 110
                        height: 110
                        radius: 55
                        color: Theme.brandIndigo
                        opacity: 0.55
                    }
                    Rectangle {
                        x: 230
                        y: 50
                        width: 96
                        height: 96
                        radius: 48
                        color: Theme.alertRose
                        opacity: 0.45
                    }
                    AppText {
                        x: 16
                        y: 12
                        textStyle: "labelMedium"
                        text: gallery.t.glass
                    }
                }

                FrostedGlassShell {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 72
                    blurSource: behindBar

                    Row {
                        anchors.fill: parent
                        anchors.topMargin: 6

                        GlassNavItem {
                            width: 80
                            icon: "home"
                            label: gallery.t.home
                            isActive: true
                            showDot: true
                        }
                        GlassNavItem {
                            width: 80
                            icon: "point_of_sale"
                            label: gallery.t.pos
                            showDot: true
                        }
                        GlassNavItem {
                            width: 80
                            icon: "inventory_2"
                            label: gallery.t.products
                            showDot: true
                        }
                        GlassNavItem {
                            width: 80
                            icon: "people"
                            label: gallery.t.customers
                            showDot: true
                        }
                        GlassNavItem {
                            width: 80
                            icon: "person"
                            label: gallery.t.profile
                            showDot: true
                        }
                    }
                }
            }
        }
    }
}
