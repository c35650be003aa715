pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.onboarding

// The first-run introduction: three pages, "Skip" and the main button; finishing or skipping
// sets "onboarding_complete" and opens sign-in.
Rectangle {
    id: page

    readonly property bool wide: Responsive.isWide(width)
    readonly property bool isShort: height < 700
    // The fractional page position while swiping.
    readonly property real position: pager.width > 0 ? pager.contentX / pager.width : cubit.currentPage
    readonly property color accent: cubit.accentAt(position, Theme.isDark)

    function skip() {
        cubit.complete();
    }

    function next() {
        if (cubit.nextPage())
            pager.moveTo(cubit.currentPage + 1);
    }

    objectName: "onboardingPage"
    color: cubit.backgroundAt(position, Theme.isDark)

    OnboardingCubit {
        id: cubit

        onStateChanged: {
            if (cubit.isCompleted)
                Router.go("/login");
        }
    }

    // The content, either full-window (compact) or inside the centred card (wide).
    Rectangle {
        id: frame

        anchors.centerIn: parent
        width: page.wide ? Math.max(520, Math.min(0.62 * page.width, 720)) : page.width
        height: page.wide ? Math.max(500, Math.min(0.78 * page.height, 640)) : page.height
        radius: page.wide ? 28 : 0
        color: page.wide ? Theme.card : "transparent"
        border.color: page.wide ? Theme.border : "transparent"

        Item {
            id: topRow

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: page.wide ? 28 : 20
            height: 44

            OnboardingIndicator {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                count: cubit.pageCount
                position: page.position
                activeColor: page.accent
            }
            Text {
                objectName: "onboardingSkip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Skip"
                color: page.accent
                font: Theme.font(15, 600)
                padding: 8

                TapHandler {
                    onTapped: page.skip()
                }
            }
        }

        ListView {
            id: pager

            function moveTo(index) {
                pageMove.to = index * width;
                pageMove.restart();
            }

            objectName: "onboardingPager"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: topRow.bottom
            anchors.bottom: mainButton.top
            anchors.bottomMargin: 16
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            highlightRangeMode: ListView.StrictlyEnforceRange
            clip: true
            model: cubit.pages
            onCurrentIndexChanged: cubit.updatePage(currentIndex)

            delegate: OnboardingPageContent {
                required property int index

                width: pager.width
                height: pager.height
                desktop: page.wide
                isShort: page.isShort
                accent: cubit.accentColor(index, Theme.isDark)
                outerCircle: cubit.outerCircleColor(index, Theme.isDark)
            }

            NumberAnimation {
                id: pageMove

                target: pager
                property: "contentX"
                duration: 380
                easing.type: Easing.InOutCubic
                onFinished: pager.currentIndex = Math.round(pager.contentX / Math.max(1, pager.width))
            }
        }

        OnboardingButton {
            id: mainButton

            objectName: "onboardingNext"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: page.wide ? 28 : 24
            width: page.wide ? Math.min(320, parent.width - 56) : parent.width - 40
            label: cubit.buttonLabel
            color: page.accent
            isShort: page.isShort
            onActivated: page.next()
        }
    }
}
