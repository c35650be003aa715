pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// A ranked list of products with revenue and units: the top sellers (`topStyle`: medal on the
// first, a revenue bar under each row) or the least sellers (amber ranks, an alert mark where
// the service sets one). "See All" opens the full list.
DashboardCard {
    id: card

    required property KeyedListModel products
    property bool topStyle: true
    property string title
    property string iconName
    property string emptyText
    readonly property color accent: DashboardPalette.color(topStyle ? "indigo" : "amber", Theme.isDark)

    signal seeAll

    Column {
        width: parent.width
        spacing: 10

        CardTitle {
            width: parent.width
            iconName: card.iconName
            accent: card.accent
            title: card.title
            actionText: qsTr("dash_see_all")
            actionName: card.objectName + "SeeAll"
            onActionClicked: card.seeAll()
        }
        Rectangle {
            width: parent.width
            height: 64
            visible: list.count === 0
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: Theme.border

            Text {
                anchors.centerIn: parent
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                text: card.emptyText
                wrapMode: Text.WordWrap
                font: Theme.font(13, 500)
                color: Theme.textSecondary
            }
        }
        Repeater {
            id: list

            model: card.products

            Column {
                id: row

                required property int index
                required property string name
                required property string subtitle
                required property string priceText
                required property int units
                required property real bar
                required property bool hasAlert

                width: parent.width
                spacing: 8

                Item {
                    width: parent.width
                    height: 40

                    Rectangle {
                        id: badge

                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        radius: card.topStyle && row.index === 0 ? 10 : 18
                        color: card.topStyle ? (row.index === 0 ? card.accent : (Theme.isDark ? Theme.border : Theme.primarySoft)) : (Theme.isDark ? Theme.border : DashboardPalette.color("amberSoft", false))

                        AppIcon {
                            anchors.centerIn: parent
                            visible: card.topStyle && row.index === 0
                            name: "military_tech"
                            size: 20
                            color: Theme.onPrimary
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !(card.topStyle && row.index === 0)
                            text: String(row.index + 1)
                            font: Theme.font(14, 800)
                            color: card.topStyle ? card.accent : DashboardPalette.color("amberDeep", false)
                        }
                    }
                    Column {
                        x: badge.width + 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - figures.width - 8

                        Text {
                            width: parent.width
                            text: row.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.font(14, 700)
                            color: Theme.textPrimary
                        }
                        Text {
                            width: parent.width
                            text: row.subtitle
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.font(12, 500)
                            color: Theme.textSecondary
                        }
                    }
                    Row {
                        id: figures

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6

                        Column {
                            anchors.verticalCenter: parent.verticalCenter

                            Text {
                                anchors.right: parent.right
                                text: row.priceText
                                font: Theme.font(14, 800)
                                color: Theme.textPrimary
                            }
                            Text {
                                anchors.right: parent.right
                                text: I18n.trArgs("dash_n_units", {
                                    "count": String(row.units)
                                })
                                font: Theme.font(11, 500)
                                color: Theme.textSecondary
                            }
                        }
                        AppIcon {
                            objectName: "productAlert_" + row.index
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !card.topStyle && row.hasAlert
                            name: "warning_amber"
                            size: 18
                            color: card.accent
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 4
                    radius: 2
                    visible: card.topStyle
                    color: Theme.withAlpha(card.accent, Theme.isDark ? 0.10 : 0.07)

                    Rectangle {
                        width: parent.width * row.bar
                        height: parent.height
                        radius: 2
                        color: Theme.withAlpha(card.accent, row.index === 0 ? 1 : 0.6)
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    visible: row.index < list.count - 1
                    color: Theme.divider
                }
            }
        }
    }
}
