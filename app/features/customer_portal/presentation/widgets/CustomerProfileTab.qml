import QtQuick
import app.core
import app.features.customer_portal

// The profile tab: the customer's initials, name and e-mail on the brand gradient, contact,
// address and shopping figures, Help & Support, and Sign Out at once. Without a profile it
// shows the load's error with Retry.
Item {
    id: tab

    required property CustomerProfileCubit profile
    property real sideMargin: 16

    signal helpClicked
    signal signOutClicked

    objectName: "portalProfileTab"

    BusySpinner {
        anchors.centerIn: parent
        width: 32
        height: 32
        color: Theme.primary
        visible: tab.profile.status === ActionStatus.Loading && !tab.profile.hasProfile
    }
    ErrorRetryView {
        objectName: "portalProfileError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: tab.profile.status === ActionStatus.Failure && !tab.profile.hasProfile
        message: tab.profile.errorMessage
        onRetryClicked: tab.profile.loadProfile()
    }
    Flickable {
        id: scroller

        anchors.fill: parent
        visible: tab.profile.hasProfile
        clip: true
        contentHeight: content.height + GlassNavScope.scrollPadding + 24
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroller.verticalOvershoot < -70)
                tab.profile.loadProfile();
        }

        Column {
            id: content

            x: tab.sideMargin
            y: 8
            width: tab.width - 2 * tab.sideMargin
            spacing: 14

            Rectangle {
                width: parent.width
                height: header.implicitHeight + 40
                radius: 20
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: Theme.primary
                    }
                    GradientStop {
                        position: 1
                        color: Theme.violet
                    }
                }

                Column {
                    id: header

                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 6

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64
                        height: 64
                        radius: 32
                        color: Theme.withAlpha(Theme.onPrimary, 0.2)

                        Text {
                            anchors.centerIn: parent
                            text: tab.profile.initials
                            font: Theme.font(22, 800)
                            color: Theme.onPrimary
                        }
                    }
                    Text {
                        objectName: "portalProfileName"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tab.profile.name
                        font: Theme.font(18, 800)
                        color: Theme.onPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tab.profile.email
                        font: Theme.font(13)
                        color: Theme.withAlpha(Theme.onPrimary, 0.85)
                        elide: Text.ElideRight
                    }
                }
            }
            CustomerInfoCard {
                width: parent.width
                title: qsTr("portal_contact")
                rows: [
                    {
                        "label": qsTr("portal_phone"),
                        "value": tab.profile.phone,
                        "name": "portalProfilePhone"
                    },
                    {
                        "label": qsTr("portal_email"),
                        "value": tab.profile.email,
                        "name": "portalProfileEmail"
                    }
                ]
            }
            CustomerInfoCard {
                width: parent.width
                title: qsTr("portal_address")
                rows: [
                    {
                        "label": qsTr("portal_location"),
                        "value": tab.profile.fullAddress !== "" ? tab.profile.fullAddress : qsTr("portal_not_set"),
                        "name": "portalProfileAddress"
                    }
                ]
            }
            CustomerInfoCard {
                width: parent.width
                title: qsTr("portal_shopping_stats")
                rows: [
                    {
                        "label": qsTr("portal_total_orders"),
                        "value": tab.profile.totalOrdersText,
                        "name": "portalProfileOrders"
                    },
                    {
                        "label": qsTr("portal_lifetime_spend"),
                        "value": tab.profile.lifetimeSpendText,
                        "name": "portalProfileSpend"
                    },
                    {
                        "label": qsTr("portal_member_since"),
                        "value": tab.profile.memberSinceText,
                        "name": "portalProfileSince"
                    }
                ]
            }
            CustomerPortalCard {
                width: parent.width
                spacing: 0

                CustomerMenuEntry {
                    objectName: "portalProfileHelp"
                    width: parent.width
                    iconName: "help_outline"
                    label: qsTr("portal_help")
                    chevron: true
                    onClicked: tab.helpClicked()
                }
                CustomerMenuEntry {
                    objectName: "portalProfileSignOut"
                    width: parent.width
                    iconName: "logout"
                    label: qsTr("portal_sign_out")
                    tint: Theme.alertRose
                    onClicked: tab.signOutClicked()
                }
            }
        }
    }
}
