pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// The revenue of the day, week or month with its bar chart, the peak hours and a link to the
// reports. The period starts at the week and survives reloads while the card stays.
DashboardCard {
    id: card

    required property DashboardFigures figures
    readonly property color accent: DashboardPalette.color("deepIndigo", Theme.isDark)
    readonly property var periodKeys: ["dash_chart_day", "dash_chart_week", "dash_chart_month"]
    // The bar under the pointer while one is touched, else -1.
    property int touchedIndex: -1

    signal viewReports

    objectName: "analyticsOverviewCard"

    Column {
        width: parent.width
        spacing: 14

        Item {
            width: parent.width
            height: Math.max(figuresColumn.implicitHeight, periods.height)

            Column {
                id: figuresColumn

                width: parent.width - periods.width - 8
                spacing: 2

                Text {
                    text: qsTr("dash_total_revenue")
                    font: Theme.font(13, 600)
                    color: Theme.textSecondary
                }
                Row {
                    spacing: 8

                    Text {
                        id: revenue

                        objectName: "analyticsRevenue"
                        text: card.figures.revenueText
                        font: Theme.font(26, 800)
                        color: Theme.textPrimary
                    }
                    Text {
                        anchors.baseline: revenue.baseline
                        text: card.figures.orderCount === "1" ? qsTr("dash_one_order") : I18n.trArgs("dash_n_orders", {
                            "count": card.figures.orderCount
                        })
                        font: Theme.font(13, 500)
                        color: Theme.textSecondary
                    }
                }
            }
            Row {
                id: periods

                anchors.right: parent.right
                spacing: 4

                Repeater {
                    model: 3

                    Rectangle {
                        id: chip

                        required property int index
                        readonly property bool selected: card.figures.granularity === index

                        objectName: "analyticsPeriod_" + index
                        width: chipText.implicitWidth + 18
                        height: 30
                        radius: 15
                        color: selected ? Theme.deepIndigo : Theme.surfaceMuted

                        Text {
                            id: chipText

                            anchors.centerIn: parent
                            text: I18n.tr(card.periodKeys[chip.index])
                            font: Theme.font(12, 700)
                            color: chip.selected ? Theme.onPrimary : Theme.textSecondary
                        }
                        TapHandler {
                            onTapped: {
                                if (!chip.selected) {
                                    card.figures.granularity = chip.index;
                                    card.touchedIndex = -1;
                                }
                            }
                        }
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: card.figures.seriesValues.length === 0 ? 120 : chart.height + 8 + labels.height

            SalesBarChart {
                id: chart

                objectName: "analyticsBarChart"
                width: parent.width
                height: 140
                visible: card.figures.seriesValues.length > 0
                values: card.figures.seriesValues
                activeIndex: card.touchedIndex >= 0 ? card.touchedIndex : card.figures.defaultActiveIndex
                barColor: card.accent
                labelColor: Theme.textSecondary
                dark: Theme.isDark
                fontFamily: Theme.fontFamily

                NumberAnimation on progress {
                    id: growth

                    from: 0
                    to: 1
                    duration: Theme.reducedMotion ? 0 : 600
                    easing.type: Easing.OutBack
                }
                Connections {
                    function onGranularityChanged() {
                        growth.restart();
                    }

                    target: card.figures
                }
                DragHandler {
                    target: null
                    xAxis.enabled: true
                    yAxis.enabled: false
                    onCentroidChanged: {
                        if (active)
                            card.touchedIndex = chart.indexAt(centroid.position.x);
                    }
                    onActiveChanged: {
                        if (!active)
                            card.touchedIndex = -1;
                    }
                }
                TapHandler {
                    onPressedChanged: card.touchedIndex = pressed ? chart.indexAt(point.position.x) : -1
                }
            }
            Row {
                id: labels

                y: chart.height + 8
                width: parent.width
                visible: chart.visible

                Repeater {
                    model: card.figures.seriesLabels

                    Text {
                        required property string modelData
                        required property int index

                        width: labels.width / Math.max(1, card.figures.seriesLabels.length)
                        horizontalAlignment: Text.AlignHCenter
                        text: I18n.chartLabel(modelData)
                        elide: Text.ElideRight
                        font: Theme.font(10, chart.activeIndex === index ? 800 : 500)
                        color: chart.activeIndex === index ? card.accent : Theme.textSecondary
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: 32

            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - reports.width - 8
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "schedule"
                    size: 16
                    color: card.accent
                }
                Text {
                    objectName: "analyticsPeak"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 22
                    text: I18n.trArgs("dash_peak_summary", {
                        "hours": card.figures.peakHours,
                        "amount": card.figures.peakAmount
                    })
                    elide: Text.ElideRight
                    font: Theme.font(12, 700)
                    color: card.accent
                }
            }
            LinkButton {
                id: reports

                objectName: "analyticsViewReports"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("dash_view_reports")
                accent: card.accent
                iconName: "arrow_forward"
                onClicked: card.viewReports()
            }
        }
    }
}
