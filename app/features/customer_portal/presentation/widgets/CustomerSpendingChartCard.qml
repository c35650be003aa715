pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customer_portal

// The spending trend: a bar a day of the last week or a month of the last six, growing from
// the bottom when the period changes. Pressing or dragging over the bars highlights one and
// shows its amount; the last bar stands out while none is.
CustomerPortalCard {
    id: card

    required property CustomerDashboardCubit dashboard
    readonly property KeyedListModel points: dashboard.chartPoints // CustomerChartPointRow
    readonly property int pointCount: points.count
    property int highlighted: -1
    property real growth: 1
    readonly property int period: dashboard.chartPeriod

    function highlightAt(x: real) {
        if (card.pointCount === 0)
            return;
        const slot = chart.width / card.pointCount;
        card.highlighted = Math.max(0, Math.min(card.pointCount - 1, Math.floor(x / slot)));
    }

    onPeriodChanged: grow.restart()
    onPointCountChanged: {
        if (card.highlighted >= card.pointCount)
            card.highlighted = -1;
    }

    Item {
        width: parent.width
        height: 30

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("portal_spending_trend")
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
        Row {
            anchors.right: parent.right
            spacing: 6

            CustomerPeriodChip {
                objectName: "portalChartWeek"
                label: qsTr("portal_week")
                selected: card.dashboard.chartPeriod === 0
                onClicked: card.dashboard.setChartPeriod(0)
            }
            CustomerPeriodChip {
                objectName: "portalChartMonth"
                label: qsTr("portal_month")
                selected: card.dashboard.chartPeriod === 1
                onClicked: card.dashboard.setChartPeriod(1)
            }
        }
    }
    Item {
        id: chart

        objectName: "portalChart"
        width: parent.width
        height: 120

        Repeater {
            model: 3

            Rectangle {
                required property int index

                y: chart.height * (index + 1) / 4
                width: chart.width
                height: 1
                color: Theme.withAlpha(Theme.divider, 0.3)
                visible: card.pointCount > 0
            }
        }
        Repeater {
            model: card.points

            Rectangle {
                required property real barValue
                required property int index
                readonly property real slot: chart.width / card.pointCount

                x: index * slot + slot / 4
                width: slot / 2
                height: barValue * chart.height * 0.85 * card.growth
                y: chart.height - height
                radius: Math.min(6, width / 2)
                color: Theme.withAlpha(Theme.primary, index === card.highlighted ? 1 : index === card.pointCount - 1 ? 0.65 : 0.45)
            }
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => card.highlightAt(mouse.x)
            onPositionChanged: mouse => card.highlightAt(mouse.x)
        }
    }
    Row {
        width: parent.width

        Repeater {
            model: card.points

            Text {
                required property string label
                required property int index

                width: card.pointCount > 0 ? chart.width / card.pointCount : 0
                horizontalAlignment: Text.AlignHCenter
                text: I18n.chartLabel(label)
                font: Theme.font(11, index === card.highlighted ? 700 : 400)
                color: index === card.highlighted ? Theme.primary : Theme.textSecondary
                elide: Text.ElideRight
            }
        }
    }
    // The highlighted point's amount.
    Column {
        width: parent.width

        Repeater {
            model: card.points

            Text {
                required property string label
                required property string amountText
                required property int index

                objectName: "portalChartValue"
                visible: index === card.highlighted
                text: I18n.chartLabel(label) + ": " + amountText
                font: Theme.font(13, 700)
                color: Theme.primary
            }
        }
    }
    NumberAnimation {
        id: grow

        target: card
        property: "growth"
        from: 0
        to: 1
        duration: Theme.reducedMotion ? 0 : 600
        easing.type: Easing.OutBack
        running: true
    }
}
