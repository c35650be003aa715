import QtQuick
import app.core
import app.features.help_support

// Help and support: how fast support answers, the chat and e-mail contacts, the questions that
// open in place, the guides, videos and web site, and the app's version. On its own route it
// shows a back button; as a tab of the dashboard it does not.
Item {
    id: page

    property bool showBackButton: true

    // Runs a link opener (a function answering whether a link opened) and reports a failure.
    function openLink(opener) {
        if (!opener())
            messageBar.show(qsTr("help_could_not_open_link"));
    }

    objectName: "helpSupportPage"
    Component.onCompleted: cubit.startLoad()
    Component.onDestruction: cubit.close()

    HelpSupportCubit {
        id: cubit
    }

    HelpSupportSkeletonLoader {
        objectName: "helpSupportSkeleton"
        anchors.fill: parent
        visible: !cubit.hasContact && cubit.status !== ActionStatus.Failure
        onBackClicked: {
            if (page.showBackButton)
                Router.pop();
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: errorView.visible
        color: Theme.background
    }

    ErrorRetryView {
        id: errorView

        objectName: "helpSupportError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !cubit.hasContact && cubit.status === ActionStatus.Failure
        message: qsTr("help_failed_load")
        onRetryClicked: cubit.startLoad()
    }

    HelpScrollPage {
        objectName: "helpSupportContent"
        anchors.fill: parent
        visible: cubit.hasContact
        flickable.objectName: "helpSupportScroll"
        header.title: qsTr("nav_help")
        header.subtitle: qsTr("help_subtitle")
        header.iconName: "help"
        header.accent: Theme.brandIndigo
        header.showBackButton: page.showBackButton
        header.onBackClicked: Router.pop()

        HelpResponseTimeBanner {
            width: parent.width
        }

        HelpContactCard {
            objectName: "helpWhatsAppCard"
            width: parent.width
            title: qsTr("help_whatsapp")
            value: cubit.phoneDisplay
            iconName: "chat"
            iconColor: Theme.whatsappGreen
            onClicked: page.openLink(() => cubit.openWhatsApp(qsTr("help_whatsapp_message")))
        }

        HelpContactCard {
            objectName: "helpEmailCard"
            width: parent.width
            title: qsTr("help_email_support")
            value: cubit.email
            iconName: "email"
            iconColor: Theme.brandIndigo
            trailingColor: Theme.brandIndigo
            onClicked: page.openLink(() => cubit.openEmail(qsTr("help_email_subject")))
        }

        HelpFaqSection {
            width: parent.width
            items: cubit.faqItems
            onToggled: id => cubit.toggleFaq(id)
        }

        HelpSectionLabel {
            width: parent.width
            label: qsTr("help_resources")
        }

        HelpCard {
            width: parent.width
            height: resources.height
            clip: true

            Column {
                id: resources

                width: parent.width

                HelpResourceTile {
                    objectName: "helpUserGuideTile"
                    width: parent.width
                    title: qsTr("help_user_guide")
                    subtitle: qsTr("help_user_guide_sub")
                    iconName: "menu_book"
                    iconColor: Theme.violet
                    showDivider: true
                    onClicked: Router.push("/user-guide")
                }

                HelpResourceTile {
                    objectName: "helpVideoTutorialsTile"
                    width: parent.width
                    title: qsTr("help_video_tutorials")
                    subtitle: qsTr("help_video_tutorials_sub")
                    iconName: "videocam"
                    iconColor: Theme.videoRed
                    showDivider: true
                    onClicked: Router.push("/video-tutorials")
                }

                HelpResourceTile {
                    objectName: "helpWebsiteTile"
                    width: parent.width
                    title: qsTr("help_visit_website")
                    subtitle: cubit.websiteLabel
                    iconName: "public"
                    iconColor: Theme.seriesTeal
                    trailingIcon: "open_in_new"
                    onClicked: page.openLink(() => cubit.openWebsite())
                }
            }
        }

        HelpAppInfoFooter {
            objectName: "helpAppInfoFooter"
            width: parent.width
            visible: cubit.hasAppInfo
            version: cubit.appVersion
            build: cubit.appBuild
        }
    }

    HelpMessageBar {
        id: messageBar

        objectName: "helpMessageBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        z: 2
    }
}
