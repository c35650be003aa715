pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// How the sales split across categories: a donut with one slice per category, the legend with
// each share and revenue, and a centre label naming the picked slice. Picking a slice in the
// donut or in the legend selects it; picking it again, the hole or outside the ring clears it.
// Without any share (no category, or nothing sold) the card shows its empty text instead.
DashboardCard {
    id: card

    required property DashboardFigures figures
    property bool compact: false
    property int selectedIndex: -1
    readonly property bool hasShares: figures.hasCategoryShares
    readonly property real donutSide: compact ? 144 : 130

    objectName: "salesByCategoryCard"

    function toggle(index: int) {
        selectedIndex = selectedIndex === index ? -1 : index;
    }

    Column {
        width: parent.width
        spacing: 16

        CardTitle {
            width: parent.width
            iconName: "donut_large"
            accent: DashboardPalette.color("indigo", Theme.isDark)
            title: qsTr("dash_sales_by_category")
        }
        Column {
            objectName: "salesByCategoryEmpty"
            width: parent.width
            visible: !card.hasShares
            spacing: 6

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "bar_chart"
                size: 44
                color: Theme.textTertiary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("dash_no_category_data")
                wrapMode: Text.WordWrap
                font: Theme.font(14, 700)
                color: Theme.textSecondary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("dash_make_first_sale")
                wrapMode: Text.WordWrap
                font: Theme.font(12, 500)
                color: Theme.textTertiary
            }
        }
        Flow {
            width: parent.width
            visible: card.hasShares
            spacing: card.compact ? 20 : 24

            Item {
                width: card.compact ? parent.width : card.donutSide
                height: card.donutSide

                DonutChart {
                    id: donut

                    objectName: "salesByCategoryDonut"
                    anchors.centerIn: parent
                    width: card.donutSide
                    height: card.donutSide
                    values: card.figures.categoryShares
                    selectedIndex: card.selectedIndex
                    dark: Theme.isDark

                    NumberAnimation on progress {
                        from: 0
                        to: 1
                        duration: Theme.reducedMotion ? 0 : 650
                        easing.type: Easing.OutCubic
                    }
                    TapHandler {
                        id: donutTap

                        onPressedChanged: {
                            if (!pressed)
                                return;
                            const hit = donut.sliceAt(donutTap.point.position.x, donutTap.point.position.y);
                            card.selectedIndex = hit < 0 || hit === card.selectedIndex ? -1 : hit;
                        }
                    }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width * 0.55

                        Text {
                            objectName: "salesByCategoryCentreTop"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: card.selectedIndex >= 0 ? card.figures.categoryRevenueLabel(card.selectedIndex) : qsTr("dash_sales_label")
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                            font: Theme.font(15, 800)
                            color: Theme.textPrimary
                        }
                        Text {
                            objectName: "salesByCategoryCentreBottom"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: card.selectedIndex >= 0 ? card.figures.categoryPercent(card.selectedIndex) + "%" : qsTr("dash_mix_label")
                            font: Theme.font(12, 600)
                            color: card.selectedIndex >= 0 ? donut.colorOf(card.selectedIndex) : Theme.textSecondary
                        }
                    }
                }
            }
            Column {
                width: card.compact ? parent.width : parent.width - card.donutSide - parent.spacing
                spacing: 4

                Repeater {
                    model: card.figures.categories

                    Rectangle {
                        id: row

                        required property int index
                        required property string name
                        required property int percent
                        required property string revenueLabel
                        readonly property bool selected: card.selectedIndex === index
                        readonly property color tone: donut.colorOf(index)

                        objectName: "categoryLegend_" + index
                        width: parent.width
                        height: 34
                        radius: 8
                        color: selected ? Theme.withAlpha(tone, 0.10) : "transparent"

                        Rectangle {
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: 5
                            height: 12
                            radius: 3
                            color: row.tone
                        }
                        Text {
                            x: 22
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - x - figure.implicitWidth - 16
                            text: row.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.font(13, row.selected ? 700 : 500)
                            color: row.selected ? Theme.textPrimary : Theme.textSecondary
                        }
                        Text {
                            id: figure

                            objectName: "categoryLegendFigure_" + row.index
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.percent + "% · " + row.revenueLabel
                            font: Theme.font(12, 700)
                            color: Theme.textPrimary
                        }
                        TapHandler {
                            onTapped: card.toggle(row.index)
                        }
                    }
                }
            }
        }
    }
}
