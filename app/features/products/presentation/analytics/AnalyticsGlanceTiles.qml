pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// Units sold, revenue and the last sale, from the product record. Narrow windows scroll a strip
// of 140-wide tiles; wider ones share the row between the three.
Item {
    id: tiles

    required property ProductDetailsCubit details
    property bool compact: true
    readonly property var entries: [
        {
            "key": "sold",
            "value": details.soldText,
            "icon": "shopping_basket",
            "accent": DashboardPalette.color("indigo", Theme.isDark)
        },
        {
            "key": "revenue_generated",
            "value": qsTr("currency_symbol") + details.revenueDigits + (details.revenueInThousands ? qsTr("currency_suffix_k") : ""),
            "icon": "payments",
            "accent": DashboardPalette.color("teal", Theme.isDark)
        },
        {
            "key": "last_sold",
            "value": details.lastSoldKey === "days_ago" ? details.lastSoldDays + " " + qsTr("days_ago") : I18n.tr(details.lastSoldKey),
            "icon": "schedule",
            "accent": DashboardPalette.color("violet", Theme.isDark)
        }
    ]
    readonly property real tileWidth: compact ? 140 : (width - 24) / 3

    implicitHeight: compact ? 84 : 76

    Flickable {
        anchors.fill: parent
        contentWidth: row.width
        interactive: tiles.compact && contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row

            spacing: 12

            Repeater {
                model: tiles.entries

                Rectangle {
                    id: tile

                    required property var modelData

                    objectName: "glanceTile_" + modelData.key
                    width: tiles.tileWidth
                    height: tiles.implicitHeight
                    radius: 14
                    color: Theme.card
                    border.width: 1
                    border.color: Theme.border

                    Rectangle {
                        id: badge

                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !tiles.compact
                        width: 40
                        height: 40
                        radius: 20
                        color: Theme.withAlpha(tile.modelData.accent, Theme.isDark ? 0.15 : 0.08)

                        AppIcon {
                            anchors.centerIn: parent
                            name: tile.modelData.icon
                            size: 20
                            color: tile.modelData.accent
                        }
                    }
                    Column {
                        x: tiles.compact ? 12 : 64
                        anchors.verticalCenter: parent.verticalCenter
                        width: tile.width - x - 12
                        spacing: 4

                        Row {
                            width: parent.width
                            spacing: 6

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: tiles.compact
                                name: tile.modelData.icon
                                size: 16
                                color: tile.modelData.accent
                            }
                            Text {
                                width: parent.width - (tiles.compact ? 22 : 0)
                                text: I18n.tr(tile.modelData.key)
                                font: Theme.font(12, 500)
                                color: Theme.textSecondary
                                elide: Text.ElideRight
                            }
                        }
                        Text {
                            objectName: "glanceValue_" + tile.modelData.key
                            width: parent.width
                            text: tile.modelData.value
                            font: Theme.font(tiles.compact ? 20 : 16, 800)
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
