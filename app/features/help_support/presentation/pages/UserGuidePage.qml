pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.help_support

// Short step-by-step guides to the main tasks; each card opens in place to show its steps, one
// card at a time.
Item {
    id: page

    objectName: "userGuidePage"
    Component.onCompleted: cubit.startLoad()
    Component.onDestruction: cubit.close()

    UserGuideCubit {
        id: cubit
    }

    HelpScrollPage {
        anchors.fill: parent
        flickable.objectName: "userGuideScroll"
        header.title: qsTr("help_user_guide")
        header.subtitle: cubit.guideCount === 0 ? qsTr("help_loading_tutorials") : I18n.trArgs("help_guide_count_subtitle", {
                "count": String(cubit.guideCount)
            })
        header.iconName: "menu_book"
        header.accent: Theme.brandIndigo
        header.onBackClicked: Router.pop()

        HelpInfoBanner {
            width: parent.width
            text: qsTr("help_guide_banner")
        }

        Item {
            width: parent.width
            height: 80
            visible: cubit.status === ActionStatus.Loading && cubit.guideCount === 0

            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }

        ErrorRetryView {
            objectName: "userGuideError"
            width: parent.width
            topPadding: 24
            visible: cubit.status === ActionStatus.Failure
            message: qsTr("help_failed_load_guides")
            onRetryClicked: cubit.startLoad()
        }

        Repeater {
            model: cubit.status === ActionStatus.Failure ? null : cubit.guides

            GuideTutorialCard {
                required property var model

                objectName: "guideCard_" + model.id
                width: parent.width
                guide: model
                onToggled: cubit.toggleGuide(model.id)
            }
        }
    }
}
