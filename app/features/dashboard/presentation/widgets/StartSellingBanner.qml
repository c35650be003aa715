import QtQuick
import app.core
import app.features.dashboard

// The green call to action that opens the sale tab. Its subtitle changes every three seconds
// through three lines; it shrinks a little while pressed.
Rectangle {
    id: banner

    property int subtitleIndex: 0
    readonly property var subtitleKeys: ["dash_start_selling_sub", "dash_banner_sub_invoice", "dash_banner_sub_stock"]

    signal activated

    objectName: "startSellingBanner"
    implicitHeight: 84
    radius: 20
    scale: tap.pressed ? 0.97 : 1
    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            position: 0
            color: Theme.successStrong
        }
        GradientStop {
            position: 1
            color: Theme.success
        }
    }

    Behavior on scale {
        NumberAnimation {
            duration: 90
            easing.type: Easing.InOutCubic
        }
    }

    Timer {
        interval: 3000
        repeat: true
        running: banner.visible
        onTriggered: banner.subtitleIndex = (banner.subtitleIndex + 1) % 3
    }
    BannerBlobs {
        anchors.fill: parent
        cornerRadius: banner.radius
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 24
            color: Theme.withAlpha(Theme.onPrimary, 0.18)

            AppIcon {
                anchors.centerIn: parent
                name: "point_of_sale"
                size: 24
                color: Theme.onPrimary
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 48 - 40 - 2 * parent.spacing
            spacing: 2

            Text {
                width: parent.width
                text: qsTr("dash_start_selling")
                elide: Text.ElideRight
                font: Theme.font(18, 800)
                color: Theme.onPrimary
            }
            Text {
                id: subtitle

                objectName: "startSellingSubtitle"
                width: parent.width
                text: I18n.tr(banner.subtitleKeys[banner.subtitleIndex])
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.font(13, 500)
                color: Theme.withAlpha(Theme.onPrimary, 0.7)

                onTextChanged: if (!Theme.reducedMotion)
                    slideIn.restart()

                ParallelAnimation {
                    id: slideIn

                    NumberAnimation {
                        target: subtitle
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: 400
                    }
                }
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 20
            color: Theme.withAlpha(Theme.onPrimary, 0.18)

            AppIcon {
                anchors.centerIn: parent
                name: "arrow_forward"
                size: 20
                color: Theme.onPrimary
            }
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: banner.activated()
    }
}
