pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.reports

// The dashboard's reports tab: the figures of one shop at a time (key metrics, the sales
// trend, deliveries, revenue by shop, sales by seller). The first load starts 200 ms after the
// tab opens; choosing a shop here or in the revenue-by-shop card reloads; pulling down
// refreshes. A failed reload keeps the shop's figures under an error banner; a load with
// nothing of its shop to show fails to the error with Retry.
Item {
    id: page

    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool expanded: Responsive.isExpanded(windowWidth)
    readonly property real gap: compact ? 20 : expanded ? 32 : 24
    readonly property color accent: Theme.primary
    readonly property color rose: Theme.alertRose
    readonly property bool refreshing: reports.status === ActionStatus.Loading && reports.hasData
    readonly property real pullThreshold: 70

    objectName: "reportsPage"
    Component.onDestruction: reports.close()

    ReportsDataCubit {
        id: reports
    }
    Timer {
        interval: 200
        running: true
        onTriggered: reports.load()
    }

    BusySpinner {
        objectName: "reportsPullRefreshing"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        z: 1
        width: 28
        height: 28
        color: page.accent
        visible: scroll.pulled && page.refreshing
    }

    Flickable {
        id: scroll

        property bool pulled: false

        objectName: "reportsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height + 48 + GlassNavScope.scrollPadding
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (contentY < -page.pullThreshold && reports.hasData) {
                pulled = true;
                reports.load();
            }
        }

        Connections {
            function onRefreshingChanged() {
                if (!page.refreshing)
                    scroll.pulled = false;
            }

            target: page
        }

        Column {
            id: content

            width: Math.min(scroll.width - 2 * x, 1400)
            x: Math.max(page.compact ? 16 : 24, (scroll.width - 1400) / 2)
            y: 16
            spacing: page.gap
            visible: reports.status !== ActionStatus.Initial

            Row {
                id: header

                width: parent.width
                spacing: 14
                opacity: 0

                transform: Translate {
                    id: headerShift

                    y: -8
                }
                ParallelAnimation {
                    running: true

                    NumberAnimation {
                        target: header
                        property: "opacity"
                        to: 1
                        duration: 400
                    }
                    NumberAnimation {
                        target: headerShift
                        property: "y"
                        to: 0
                        duration: 400
                        easing.type: Easing.OutCubic
                    }
                }

                Rectangle {
                    width: 48
                    height: 48
                    radius: 14
                    color: page.accent

                    AppIcon {
                        anchors.centerIn: parent
                        name: "analytics"
                        size: 26
                        color: Theme.onPrimary
                    }
                }
                Column {
                    width: parent.width - 62
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        objectName: "reportsTitle"
                        width: parent.width
                        text: qsTr("reports_title")
                        elide: Text.ElideRight
                        font: Theme.font(page.compact ? 22 : page.expanded ? 26 : 24, 900)
                        color: Theme.textPrimary
                    }
                    Text {
                        width: parent.width
                        text: qsTr("reports_subtitle")
                        wrapMode: Text.Wrap
                        font: Theme.font(13, 500)
                        color: Theme.textSecondary
                    }
                }
            }
            ReportsShopSelector {
                options: reports.shopOptions
                currentIndex: reports.currentShopIndex
                currentShopName: reports.currentShopName
                onChosen: shopId => reports.filter.setShopId(shopId)
            }
            ProgressBar {
                objectName: "reportsRefreshing"
                width: parent.width
                height: 3
                visible: page.refreshing
                indeterminate: true
                palette.dark: page.accent
            }
            Rectangle {
                objectName: "reportsErrorBanner"
                width: parent.width
                height: bannerText.implicitHeight + 20
                visible: reports.status === ActionStatus.Failure && reports.hasData
                radius: 12
                color: Theme.withAlpha(page.rose, 0.10)

                AppIcon {
                    id: bannerIcon

                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "error_outline"
                    size: 18
                    color: page.rose
                }
                Text {
                    id: bannerText

                    anchors.left: bannerIcon.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: reports.errorMessage
                    wrapMode: Text.Wrap
                    font: Theme.font(13, 600)
                    color: page.rose
                }
            }
            ReportsSkeletonLoader {
                width: parent.width
                visible: !reports.hasData && reports.status === ActionStatus.Loading
                compactWindow: page.compact
                expandedWindow: page.expanded
            }
            Column {
                objectName: "reportsError"
                width: Math.min(parent.width, 420)
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !reports.hasData && reports.status === ActionStatus.Failure
                topPadding: 32
                spacing: 12

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72
                    height: 72
                    radius: 36
                    color: Theme.withAlpha(page.rose, 0.12)

                    AppIcon {
                        anchors.centerIn: parent
                        name: "error_outline"
                        size: 36
                        color: page.rose
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("error_loading_reports")
                    wrapMode: Text.Wrap
                    font: Theme.font(17, 800)
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "reportsErrorMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: reports.errorMessage
                    wrapMode: Text.Wrap
                    font: Theme.font(13, 500)
                    color: Theme.textSecondary
                }
                AppButton {
                    objectName: "reportsRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconName: "refresh"
                    text: qsTr("retry")
                    onClicked: reports.load()
                }
            }
            Column {
                objectName: "reportsContent"
                width: parent.width
                visible: reports.hasData
                spacing: page.gap

                Column {
                    width: parent.width
                    spacing: 12

                    ReportsSectionLabel {
                        text: qsTr("reports_section_key_metrics")
                        compactWindow: page.compact
                    }
                    ReportsSummaryCards {
                        width: parent.width
                        cards: reports.summaryCards
                        compactWindow: page.compact
                        scaleFactor: Responsive.scale(page.windowWidth)
                    }
                }
                Column {
                    width: parent.width
                    spacing: page.gap * 0.7

                    ReportsSectionLabel {
                        text: qsTr("reports_section_detailed")
                        compactWindow: page.compact
                    }
                    Grid {
                        id: details

                        readonly property real cardGap: page.expanded ? 24 : page.compact ? 16 : 18

                        width: parent.width
                        columns: page.expanded ? 2 : 1
                        columnSpacing: 24
                        rowSpacing: cardGap

                        Column {
                            width: page.expanded ? (details.width - 24) * 0.6 : details.width
                            spacing: details.cardGap

                            ReportsSalesChartCard {
                                width: parent.width
                                trend: reports.salesTrend
                                compactWindow: page.compact
                                expandedWindow: page.expanded
                            }
                            ReportsDeliveryCard {
                                width: parent.width
                                delivery: reports.delivery
                                compactWindow: page.compact
                                delayMs: page.expanded ? 180 : 160
                            }
                        }
                        Column {
                            width: page.expanded ? (details.width - 24) * 0.4 : details.width
                            spacing: details.cardGap

                            ReportsShopComparisonCard {
                                width: parent.width
                                rows: reports.shopRows
                                leader: reports.shopInsight
                                selectedShopId: reports.filter.shopId
                                delayMs: page.expanded ? 140 : 220
                                onShopChosen: shopId => reports.filter.setShopId(shopId)
                            }
                            ReportsSellerPerformanceCard {
                                width: parent.width
                                rows: reports.sellerRows
                                leader: reports.sellerInsight
                                delayMs: page.expanded ? 200 : 280
                            }
                        }
                    }
                }
            }
        }
    }
}
