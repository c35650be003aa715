pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.help_support

// The tutorial videos as cards, filtered by the category chips above them; a card's button
// opens the video in the user's browser or video application.
Item {
    id: page

    objectName: "videoTutorialsPage"
    Component.onCompleted: cubit.startLoad()
    Component.onDestruction: cubit.close()

    VideoTutorialsCubit {
        id: cubit
    }

    HelpScrollPage {
        anchors.fill: parent
        flickable.objectName: "videoTutorialsScroll"
        header.title: qsTr("help_video_tutorials")
        header.subtitle: cubit.tutorialCount === 0 ? qsTr("help_loading_videos") : I18n.trArgs("help_video_count_subtitle", {
                "count": String(cubit.tutorialCount),
                "min": String(cubit.totalMinutes)
            })
        header.iconName: "videocam"
        header.accent: Theme.videoRed
        header.onBackClicked: Router.pop()

        VideoCategoryChips {
            width: parent.width
            chips: cubit.categoryChips
            current: cubit.selectedCategory
            onChosen: value => cubit.selectCategoryByName(value)
        }

        Item {
            width: parent.width
            height: 80
            visible: cubit.status === ActionStatus.Loading && cubit.tutorialCount === 0

            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }

        ErrorRetryView {
            objectName: "videoTutorialsError"
            width: parent.width
            topPadding: 24
            visible: cubit.status === ActionStatus.Failure
            message: qsTr("help_failed_load_videos")
            onRetryClicked: cubit.startLoad()
        }

        Text {
            objectName: "videoTutorialsEmpty"
            width: parent.width
            topPadding: 24
            visible: cubit.status !== ActionStatus.Failure && cubit.tutorialCount > 0 && cubit.filteredTutorials.count === 0
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("help_no_videos_category")
            font: Theme.font(14)
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }

        Repeater {
            model: cubit.status === ActionStatus.Failure ? null : cubit.filteredTutorials

            VideoTutorialCard {
                required property var model

                objectName: "videoCard_" + model.id
                width: parent.width
                tutorial: model
                onWatchClicked: cubit.openVideo(model.videoUrl)
            }
        }
    }
}
