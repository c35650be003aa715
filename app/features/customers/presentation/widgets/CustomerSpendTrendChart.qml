pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customers

// What the customer spent in each of the last six months, the current one last: bars that grow
// in over 650 ms, the peak bar in green, a tap on a bar shows its month's amount (a second tap
// hides it), and the peak month is named when two or more months had spend. Without spend in
// the six months, a panel says so.
Rectangle {
    id: chart

    required property CustomerDetailPageModel model
    property real grow: 0

    Component.onCompleted: growth.start()

    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    NumberAnimation {
        id: growth

        target: chart
        property: "grow"
        from: 0
        to: 1
        duration: 650
    }

    Column {
        id: column

        x: 16
        y: 16
        width: chart.width - 32
        spacing: 12

        Row {
            spacing: 10

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "insights"
                size: 22
                color: Theme.primary
            }
            Column {
                Text {
                    text: qsTr("spend_trend")
                    font: Theme.font(16, 700)
                    color: Theme.textPrimary
                }
                Text {
                    text: qsTr("spend_trend_subtitle")
                    font: Theme.font(12)
                    color: Theme.textSecondary
                }
            }
        }
        Rectangle {
            objectName: "spendTrendEmpty"
            width: parent.width
            height: 90
            visible: !chart.model.chartHasData
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: Theme.border

            Column {
                anchors.centerIn: parent
                spacing: 6

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "bar_chart"
                    size: 26
                    color: Theme.textTertiary
                }
                Text {
                    text: qsTr("spend_trend_empty")
                    font: Theme.font(13)
                    color: Theme.textSecondary
                }
            }
        }
        Item {
            objectName: "spendTrendBars"
            width: parent.width
            height: 156
            visible: chart.model.chartHasData

            Repeater {
                model: 4

                Rectangle {
                    required property int index

                    y: 14 + index * 112 / 4
                    width: parent.width
                    height: 1
                    color: Theme.withAlpha(Theme.border, 0.6)
                }
            }
            Row {
                anchors.fill: parent

                Repeater {
                    model: chart.model.chartBars

                    Item {
                        id: bar

                        required property string month
                        required property string amountText
                        required property real barHeight
                        required property bool isPeak
                        required property bool isCurrent
                        required property int index
                        readonly property bool selected: chart.model.selectedBar === index
                        readonly property color tone: isPeak ? Theme.success : Theme.primary

                        objectName: "spendTrendBar_" + index
                        width: parent.width / 6
                        height: parent.height

                        Text {
                            objectName: "spendTrendAmount_" + bar.index
                            width: parent.width
                            height: 14
                            horizontalAlignment: Text.AlignHCenter
                            text: bar.amountText
                            font: Theme.font(9, bar.selected || bar.isPeak ? 700 : 400)
                            color: bar.isPeak ? Theme.success : bar.selected ? Theme.primary : Theme.textSecondary
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            id: track

                            x: 6
                            y: 16
                            width: parent.width - 12
                            height: 112
                            radius: 8
                            color: Theme.withAlpha(Theme.primary, 0.05)

                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                visible: bar.barHeight > 0
                                height: Math.max(12, Math.min(112, bar.barHeight * 112 * chart.grow))
                                radius: 8
                                gradient: Gradient {
                                    GradientStop {
                                        position: 0
                                        color: bar.tone
                                    }
                                    GradientStop {
                                        position: 1
                                        color: Theme.withAlpha(bar.tone, bar.selected ? 0.7 : bar.isCurrent ? 0.55 : 0.35)
                                    }
                                }
                            }
                        }
                        Text {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: bar.month
                            font: Theme.font(11, bar.selected || bar.isCurrent ? 700 : 400)
                            color: bar.selected ? Theme.primary : bar.isCurrent ? Theme.textPrimary : Theme.textTertiary
                            elide: Text.ElideRight
                        }
                        TapHandler {
                            onTapped: chart.model.selectBar(bar.index)
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "spendTrendSelected"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: chart.model.chartHasData && chart.model.selectedText !== ""
            width: selectedLabel.implicitWidth + 20
            height: 28
            radius: 14
            color: Theme.withAlpha(Theme.primary, 0.12)

            Text {
                id: selectedLabel

                objectName: "spendTrendSelectedText"
                anchors.centerIn: parent
                text: chart.model.selectedText
                font: Theme.font(12, 600)
                color: Theme.primary
            }
        }
        Rectangle {
            objectName: "spendTrendPeak"
            width: parent.width
            visible: chart.model.chartHasData && chart.model.peakText !== ""
            height: 30
            radius: 15
            color: Theme.withAlpha(Theme.success, 0.12)

            Text {
                anchors.centerIn: parent
                text: chart.model.peakText
                font: Theme.font(12, 600)
                color: Theme.onSuccessContainer
            }
        }
    }
}
