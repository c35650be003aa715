pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.reports

// The sales trend: its total and orders, the bars of the chart points (pressing or dragging on
// them selects a point and shows its tooltip), their labels in the user's language, and the
// peak hours beneath. The bars grow once when the card appears; new figures show at full height.
ReportsCardShell {
    id: card

    required property reportsSalesTrend trend
    property bool compactWindow: false
    property bool expandedWindow: false
    property int hovered: -1
    readonly property color chartAccent: Theme.navSelected
    readonly property int pointCount: trend.ratios.length
    readonly property real chartHeight: compactWindow ? 140 : expandedWindow ? 180 : 160

    function select(index: int) {
        if (index === card.hovered)
            return;
        card.hovered = index;
    }

    objectName: "reportsSalesChartCard"
    delayMs: 100
    accent: chartAccent
    insight: trend.peakTime !== "" ? I18n.trArgs("reports_peak", {
        "hours": trend.peakTime,
        "revenue": trend.peakRevenue
    }) : ""
    insightIcon: "insights"
    onTrendChanged: {
        hovered = -1;
        chart.progress = 1;
    }

    Column {
        width: parent.width
        spacing: 12

        Item {
            width: parent.width
            height: headerColumn.implicitHeight

            Column {
                id: headerColumn

                width: parent.width - 52
                spacing: 4

                Text {
                    text: qsTr("sales_trend")
                    font: Theme.font(14, 700)
                    color: Theme.textSecondary
                }
                Row {
                    spacing: 10

                    Text {
                        objectName: "reportsTrendTotal"
                        text: card.trend.totalRevenue
                        font: Theme.font(24, 900)
                        color: Theme.textPrimary
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: ordersPill.implicitWidth + 16
                        height: 22
                        radius: 11
                        color: Theme.withAlpha(card.chartAccent, 0.12)

                        Text {
                            id: ordersPill

                            objectName: "reportsTrendOrders"
                            anchors.centerIn: parent
                            text: I18n.countText(card.trend.totalOrders, "reports_one_order", "reports_n_orders")
                            font: Theme.font(11, 700)
                            color: card.chartAccent
                        }
                    }
                }
            }
            Rectangle {
                anchors.right: parent.right
                width: 40
                height: 40
                radius: 12
                color: Theme.withAlpha(card.chartAccent, 0.14)

                AppIcon {
                    anchors.centerIn: parent
                    name: "bar_chart"
                    size: 22
                    color: card.chartAccent
                }
            }
        }
        Item {
            width: parent.width
            height: card.chartHeight
            visible: card.pointCount === 0

            Text {
                anchors.centerIn: parent
                text: qsTr("reports_no_chart_data")
                font: Theme.font(13, 600)
                color: Theme.textSecondary
            }
        }
        Row {
            width: parent.width
            height: card.chartHeight
            visible: card.pointCount > 0
            spacing: 4

            Item {
                width: 32
                height: parent.height

                Repeater {
                    model: ["100%", "50%", "0%"]

                    Text {
                        required property string modelData
                        required property int index

                        y: index * (parent.height - height) / 2
                        text: modelData
                        font: Theme.font(9, 600)
                        color: Theme.withAlpha(Theme.textSecondary, 0.6)
                    }
                }
            }
            ReportsBarChart {
                id: chart

                objectName: "reportsBarChart"
                width: parent.width - 36
                height: parent.height
                values: card.trend.ratios
                hoveredIndex: card.hovered
                barColor: card.chartAccent
                gridColor: Theme.divider
                progress: 1

                Component.onCompleted: {
                    if (!Theme.reducedMotion)
                        growth.start();
                }

                NumberAnimation {
                    id: growth

                    target: chart
                    property: "progress"
                    from: 0
                    to: 1
                    duration: 700
                    easing.type: Easing.OutCubic
                }
                DragHandler {
                    target: null
                    yAxis.enabled: false
                    onCentroidChanged: {
                        if (active)
                            card.select(chart.indexAt(centroid.position.x));
                    }
                    onActiveChanged: {
                        if (!active)
                            card.hovered = -1;
                    }
                }
                TapHandler {
                    onPressedChanged: {
                        if (pressed)
                            card.select(chart.indexAt(point.position.x));
                        else
                            card.hovered = -1;
                    }
                }
            }
        }
        Row {
            x: 36
            width: parent.width - 36
            visible: card.pointCount > 0

            Repeater {
                model: card.trend.timeLabels

                Text {
                    required property string modelData
                    required property int index
                    readonly property bool active: index === card.hovered

                    width: parent.width / Math.max(1, card.pointCount)
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.chartLabel(modelData)
                    font: Theme.font(11, active ? 800 : 600)
                    color: active ? card.chartAccent : Theme.textSecondary

                    Behavior on color {
                        ColorAnimation {
                            duration: 150
                        }
                    }
                }
            }
        }
        Rectangle {
            id: tooltip

            readonly property int pointIndex: card.hovered >= 0 && card.hovered < card.pointCount ? card.hovered : -1

            objectName: "reportsChartTooltip"
            width: parent.width
            height: 56
            visible: pointIndex >= 0
            radius: 12
            color: Theme.withAlpha(card.chartAccent, 0.06)
            border.width: 1
            border.color: Theme.withAlpha(card.chartAccent, 0.2)

            Rectangle {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 4
                height: 36
                radius: 2
                color: card.chartAccent
            }
            Column {
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - tipRevenue.width - 16

                Text {
                    text: tooltip.pointIndex >= 0 ? I18n.chartLabel(card.trend.timeLabels[tooltip.pointIndex]) : ""
                    font: Theme.font(13, 700)
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "reportsChartTooltipText"
                    width: parent.width
                    elide: Text.ElideRight
                    text: tooltip.pointIndex >= 0 ? I18n.trArgs("reports_chart_tooltip", {
                        "label": I18n.chartLabel(card.trend.timeLabels[tooltip.pointIndex]),
                        "revenue": card.trend.revenues[tooltip.pointIndex],
                        "orders": I18n.countText(card.trend.orders[tooltip.pointIndex], "reports_one_order", "reports_n_orders")
                    }) : ""
                    font: Theme.font(11, 500)
                    color: Theme.textSecondary
                }
            }
            Text {
                id: tipRevenue

                objectName: "reportsChartTooltipRevenue"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: tooltip.pointIndex >= 0 ? card.trend.revenues[tooltip.pointIndex] : ""
                font: Theme.font(18, 900)
                color: card.chartAccent
            }
        }
    }
}
