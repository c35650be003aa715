pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import app.core
import app.features.receipt_settings

// The receipt settings of the active shop: how receipts look and print. The cached copy shows
// at once, the service's replaces it; edits stay on the page until saved. Compact windows get
// one column with Save in the header; from 600 points wide, collapsible sections beside the
// live preview with an action bar. Each action's outcome shows once as a toast.
Item {
    id: page

    readonly property bool wide: Responsive.isWide(width)
    readonly property color accent: Theme.primary
    readonly property real previewColumnWidth: Responsive.isExpanded(width) ? 420 : 380

    function openPrinterPicker() {
        pickerComponent.createObject(page);
    }

    objectName: "receiptSettingsPage"
    Component.onCompleted: {
        settingsCubit.hydrateFromCacheIfAvailable();
        // Qt 6.4's type description lists Qt.callLater as a plain value, not a method.
        // Qt 6.4's types give Qt.callLater as a property, not a method: type check off.
        Qt.callLater(settingsCubit.load); // qmllint disable type
    }
    Component.onDestruction: settingsCubit.close()

    ReceiptSettingsCubit {
        id: settingsCubit
    }

    // The load's failure shows in place of the settings, never as a toast.
    ActionToasts {
        status: settingsCubit.saveStatus
        errorMessage: settingsCubit.saveErrorMessage
        successText: I18n.tr("receipt_success_saved")
    }
    ActionToasts {
        status: settingsCubit.testPrintStatus
        errorMessage: settingsCubit.testPrintErrorMessage
        successText: I18n.tr("receipt_test_print_success")
        refusals: settingsCubit.testPrintRefusals
    }
    ActionToasts {
        status: settingsCubit.scanStatus
        errorMessage: settingsCubit.scanErrorMessage
        successText: settingsCubit.scanSuccessText
    }
    ActionToasts {
        status: settingsCubit.printerStatus
        errorMessage: settingsCubit.printerErrorMessage
        successText: settingsCubit.printerSuccessText
        refusals: settingsCubit.printerNotices
    }

    Component {
        id: pickerComponent

        BluetoothDevicePickerDialog {
            id: picker

            cubit: BluetoothDevicePickerCubit {}
            Component.onCompleted: open()
            onFinished: connected => {
                settingsCubit.printerPickerClosed(connected);
                picker.destroy();
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Item {
        id: header

        objectName: "receiptSettingsHeader"
        width: page.width
        height: page.wide ? 88 : 100

        // Compact windows round the header's bottom corners.
        Rectangle {
            anchors.fill: parent
            radius: page.wide ? 0 : 24
            color: page.accent
        }
        Rectangle {
            width: parent.width
            height: parent.height / 2
            color: page.accent
        }

        PageHeader {
            x: 8
            width: parent.width - 24
            height: parent.height
            title: I18n.tr("receipt_settings")
            titleSize: page.wide ? 22 : 19
            titleWeight: 800
            subtitle: I18n.tr("receipt_settings_subtitle")
            subtitleColor: Theme.withAlpha(Theme.onPrimary, 0.85)
            tint: Theme.onPrimary
            overColour: true
            backName: "receiptSettingsBack"
            trailingGap: 16
            lineGap: 2
            onBackClicked: Router.pop()

            Rectangle {
                id: headerSave

                objectName: "receiptSaveHeader"
                readonly property bool enabled: settingsCubit.canSave

                visible: !page.wide && settingsCubit.hasSettings
                width: Math.max(saveLabel.implicitWidth + 28, 64)
                height: 36
                radius: 18
                color: Theme.withAlpha(Theme.onPrimary, enabled ? 0.22 : 0.1)
                border.width: 1
                border.color: Theme.withAlpha(Theme.onPrimary, enabled ? 0.6 : 0.25)

                Text {
                    id: saveLabel

                    anchors.centerIn: parent
                    visible: settingsCubit.saveStatus !== ActionStatus.Loading
                    text: I18n.tr(settingsCubit.hasUnsavedChanges ? "save_unsaved" : "save")
                    font: Theme.font(14, 700)
                    color: Theme.withAlpha(Theme.onPrimary, headerSave.enabled ? 1 : 0.55)
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    visible: settingsCubit.saveStatus === ActionStatus.Loading
                    running: visible
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: headerSave.enabled
                    cursorShape: Qt.PointingHandCursor
                    onClicked: settingsCubit.save()
                }
            }
        }
    }

    Item {
        id: bodyArea

        anchors.top: header.bottom
        anchors.bottom: actionBar.visible ? actionBar.top : parent.bottom
        width: page.width

        ReceiptSettingsSkeletonLoader {
            anchors.fill: parent
            visible: settingsCubit.status === ActionStatus.Loading && !settingsCubit.hasSettings
            wide: page.wide
        }

        ErrorRetryView {
            objectName: "receiptLoadError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: settingsCubit.status !== ActionStatus.Loading && !settingsCubit.hasSettings
            message: settingsCubit.errorMessage !== "" ? settingsCubit.errorMessage : I18n.tr("receipt_err_load")
            onRetryClicked: settingsCubit.load()
        }

        Flickable {
            id: compactScroll

            objectName: "receiptCompactScroll"
            anchors.fill: parent
            visible: settingsCubit.hasSettings && !page.wide
            contentWidth: width
            contentHeight: compactColumn.height + 32
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: {
                if (contentY < -72)
                    settingsCubit.load();
            }

            Column {
                id: compactColumn

                x: 16
                y: 16
                width: compactScroll.width - 32
                spacing: 16

                ReceiptLivePreview {
                    width: compactColumn.width
                    cubit: settingsCubit
                }
                ReceiptTemplateSelector {
                    width: compactColumn.width
                    cubit: settingsCubit
                }
                ReceiptPaperFontCard {
                    width: compactColumn.width
                    cubit: settingsCubit
                }
                ReceiptHeaderFooterCard {
                    width: compactColumn.width
                    cubit: settingsCubit
                }
                ReceiptPrinterConnectionCard {
                    width: compactColumn.width
                    cubit: settingsCubit
                    onScanRequested: page.openPrinterPicker()
                }
                ReceiptDigitalAutoSendCard {
                    width: compactColumn.width
                    cubit: settingsCubit
                }
                ReceiptContentTogglesCard {
                    width: compactColumn.width
                    cubit: settingsCubit
                }
            }
        }

        Row {
            anchors.fill: parent
            visible: settingsCubit.hasSettings && page.wide

            Flickable {
                id: sectionsScroll

                objectName: "receiptSectionsScroll"
                width: parent.width - page.previewColumnWidth
                height: parent.height
                contentWidth: width
                contentHeight: sections.height + 48
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                onDragEnded: {
                    if (contentY < -72)
                        settingsCubit.load();
                }

                Column {
                    id: sections

                    width: Math.min(820, sectionsScroll.width - 48)
                    x: (sectionsScroll.width - width) / 2
                    y: 24
                    spacing: 16

                    ReceiptSettingsCollapsibleSection {
                        objectName: "receiptSectionStoreHeader"
                        width: sections.width
                        index: 0
                        iconName: "storefront"
                        title: I18n.tr("receipt_section_store_header")
                        subtitle: I18n.tr("receipt_section_store_header_desc")

                        ReceiptTemplateSelector {
                            width: sections.width - 32
                            framed: false
                            cubit: settingsCubit
                        }
                        ReceiptHeaderFooterCard {
                            width: sections.width - 32
                            framed: false
                            showFooter: false
                            cubit: settingsCubit
                        }
                    }
                    ReceiptSettingsCollapsibleSection {
                        width: sections.width
                        index: 1
                        iconName: "checklist"
                        title: I18n.tr("receipt_section_receipt_content")
                        subtitle: I18n.tr("receipt_section_receipt_content_desc")

                        ReceiptContentTogglesCard {
                            width: sections.width - 32
                            framed: false
                            showLogoSwitch: false
                            cubit: settingsCubit
                        }
                    }
                    ReceiptSettingsCollapsibleSection {
                        width: sections.width
                        index: 2
                        iconName: "sticky_note_2"
                        title: I18n.tr("receipt_section_footer_notes")
                        subtitle: I18n.tr("receipt_section_footer_notes_desc")

                        ReceiptHeaderFooterCard {
                            width: sections.width - 32
                            framed: false
                            showHeader: false
                            cubit: settingsCubit
                        }
                    }
                    ReceiptSettingsCollapsibleSection {
                        width: sections.width
                        index: 3
                        iconName: "branding_watermark"
                        title: I18n.tr("receipt_section_branding_logo")
                        subtitle: I18n.tr("receipt_section_branding_logo_desc")

                        ReceiptBrandingCard {
                            width: sections.width - 32
                            cubit: settingsCubit
                        }
                    }
                    ReceiptSettingsCollapsibleSection {
                        width: sections.width
                        index: 4
                        iconName: "print"
                        title: I18n.tr("receipt_section_printing_formatting")
                        subtitle: I18n.tr("receipt_section_printing_formatting_desc")

                        ReceiptPaperFontCard {
                            width: sections.width - 32
                            framed: false
                            labelledWhenUnframed: true
                            cubit: settingsCubit
                        }
                        ReceiptPrinterConnectionCard {
                            width: sections.width - 32
                            framed: false
                            labelledWhenUnframed: true
                            cubit: settingsCubit
                            onScanRequested: page.openPrinterPicker()
                        }
                        ReceiptDigitalAutoSendCard {
                            width: sections.width - 32
                            framed: false
                            labelledWhenUnframed: true
                            cubit: settingsCubit
                        }
                    }
                }
            }

            Flickable {
                id: previewScroll

                width: page.previewColumnWidth
                height: parent.height
                contentWidth: width
                contentHeight: previewPanel.height + 48
                clip: true

                Rectangle {
                    id: previewPanel

                    x: 0
                    y: 24
                    width: previewScroll.width - 24
                    height: previewHeading.height + preview.height + 33
                    radius: 16
                    color: Theme.card
                    border.width: 1
                    border.color: Theme.borderSubtle

                    Row {
                        id: previewHeading

                        x: 16
                        width: previewPanel.width - 32
                        height: 72
                        spacing: 12

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 40
                            radius: 12
                            color: Theme.withAlpha(Theme.success, 0.14)

                            AppIcon {
                                anchors.centerIn: parent
                                name: "visibility"
                                size: 22
                                color: Theme.success
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: previewHeading.width - 52 - badge.width - 12
                            spacing: 2

                            Text {
                                width: parent.width
                                text: I18n.tr("receipt_live_preview")
                                font: Theme.font(16, 700)
                                color: Theme.textPrimary
                                elide: Text.ElideRight
                            }
                            Text {
                                width: parent.width
                                text: I18n.tr("receipt_live_preview_desc")
                                font: Theme.font(12)
                                color: Theme.textSecondary
                                elide: Text.ElideRight
                            }
                        }
                        ReceiptLiveBadge {
                            id: badge

                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Rectangle {
                        y: previewHeading.height
                        width: previewPanel.width
                        height: 1
                        color: Theme.divider
                    }
                    ReceiptLivePreview {
                        id: preview

                        x: 0
                        y: previewHeading.height + 1
                        width: previewPanel.width
                        embedded: true
                        cubit: settingsCubit
                    }
                }
            }
        }
    }

    ReceiptSettingsActionBar {
        id: actionBar

        anchors.bottom: parent.bottom
        width: page.width
        visible: page.wide && settingsCubit.hasSettings
        cubit: settingsCubit
    }
}
