import QtQuick
import app.core
import app.features.receipt_settings

// The sample receipt as the printer would print it with the working settings: the receipt
// encoder's own bytes, drawn on a white slip as wide as the paper's line. Embedded, the slip
// alone; otherwise in a titled card with the live badge.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit
    readonly property receiptSettingsView settings: cubit.settings
    property bool embedded: false
    readonly property real innerWidth: width - (framed ? 32 : 0)
    readonly property string template: settings.selectedTemplate !== "" ? settings.selectedTemplate : "classic"
    // 7 points a character: 32 characters (58 mm, A5, A4) or 48 (80 mm).
    readonly property real paperWidth: Math.min(cubit.previewColumns * 7.2, innerWidth - 24)

    framed: !embedded
    iconName: "visibility"
    accent: Theme.success
    title: I18n.tr("receipt_live_preview")
    trailing: Component {
        ReceiptLiveBadge {}
    }

    Item {
        width: card.innerWidth
        height: slip.height + 24

        Rectangle {
            id: slip

            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: card.paperWidth + 28
            height: paper.implicitHeight + 32
            radius: 6
            color: Theme.onPrimary
            border.width: Theme.isDark ? 0 : 1
            border.color: Theme.border

            Behavior on width {
                NumberAnimation {
                    duration: 300
                    easing.type: Easing.OutCubic
                }
            }

            ReceiptPaperItem {
                id: paper

                objectName: "receiptPreviewPaper"
                x: 14
                y: 16
                width: card.paperWidth
                height: implicitHeight
                bytes: card.cubit.previewBytes
                columns: card.cubit.previewColumns
                accent: Theme.brandIndigo // on white paper in either theme
                accentTitleAndTotal: card.template !== "classic"
                dashedDividers: card.template === "thermal"
            }
        }
    }
}
