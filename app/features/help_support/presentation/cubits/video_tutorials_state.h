#pragma once

#include "features/help_support/domain/entities/video_tutorial.h"

#include <QList>
#include <QString>
#include <optional>

enum class VideoTutorialsStatus { initial, loading, loaded, error };
// "VideoTutorialsStatus.loaded".
QString toString(VideoTutorialsStatus status);

// The video page: the tutorials and the category chosen to filter them.
struct VideoTutorialsState
{
    VideoTutorialsStatus status = VideoTutorialsStatus::initial;
    QList<VideoTutorial> tutorials;
    std::optional<VideoTutorialCategory> selectedCategory; // none: all
    std::optional<QString> errorMessage;

    // Fields left out keep their value, except errorMessage, which is always taken from here;
    // clearCategory selects no category whatever selectedCategory says.
    struct Changes
    {
        std::optional<VideoTutorialsStatus> status;
        std::optional<QList<VideoTutorial>> tutorials;
        std::optional<VideoTutorialCategory> selectedCategory;
        std::optional<QString> errorMessage;
        bool clearCategory = false;
    };
    VideoTutorialsState copyWith(const Changes &changes) const;

    // The tutorials of the selected category in list order; all of them when none is selected.
    QList<VideoTutorial> filteredTutorials() const;
    // The whole minutes of every tutorial's "m:ss" duration, whatever category is selected; a
    // duration that is not two parts adds nothing, an unreadable minute part adds 0.
    int totalMinutes() const;

    bool operator==(const VideoTutorialsState &) const = default;
};
