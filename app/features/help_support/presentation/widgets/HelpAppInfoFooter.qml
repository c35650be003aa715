import QtQuick
import app.core

// The client's name, version and build, the legal links and the copyright line.
HelpCard {
    id: footer

    property string version
    property string build

    implicitHeight: content.implicitHeight + 40

    Column {
        id: content

        x: 16
        y: 20
        width: parent.width - 32
        spacing: 8

        GradientBox {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            radius: 16
            startColor: Theme.brandIndigo
            endColor: Theme.deepIndigo

            AppIcon {
                anchors.centerIn: parent
                name: "shopping_bag"
                size: 28
                color: Theme.onPrimary
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "QUILLO"
            font: Theme.font(22, 800, 1.2)
            color: Theme.textPrimary
        }

        Text {
            objectName: "helpVersionLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.trArgs("help_version_label", {
                    "version": footer.version,
                    "build": footer.build
                })
            font: Theme.font(12)
            color: Theme.textTertiary
            wrapMode: Text.WordWrap
        }

        Flow {
            id: links

            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, implicitLinksWidth)
            spacing: 4

            readonly property real implicitLinksWidth: {
                let total = 0;
                for (let i = 0; i < linkRepeater.count; ++i)
                    total += linkRepeater.itemAt(i) ? linkRepeater.itemAt(i).implicitWidth + spacing : 0;
                return Math.max(1, total - spacing);
            }

            Repeater {
                id: linkRepeater

                model: ["help_terms", "help_privacy", "help_licenses"]

                Text {
                    required property string modelData

                    objectName: "helpLegalLink_" + modelData
                    padding: 6
                    text: I18n.tr(modelData)
                    font: Theme.font(12, 600)
                    color: Theme.brandIndigo

                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: Theme.withAlpha(Theme.brandIndigo, linkTap.pressed ? 0.12 : 0)
                    }

                    TapHandler {
                        id: linkTap
                    }
                }
            }
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("help_copyright")
            font: Theme.font(11)
            color: Theme.textTertiary
            wrapMode: Text.WordWrap
        }
    }
}
