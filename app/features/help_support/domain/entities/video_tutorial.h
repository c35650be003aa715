#pragma once

#include <QRgb>
#include <QString>

enum class VideoTutorialCategory { gettingStarted, posAndSelling, inventory, customers, reports };

// "VideoTutorialCategory.posAndSelling".
QString toString(VideoTutorialCategory category);
// The value's own name ("posAndSelling"), as views pass it back.
QString videoTutorialCategoryName(VideoTutorialCategory category);

// One tutorial video with its English texts; the screens show the texts of the keys built from
// `id` instead.
struct VideoTutorial
{
    QString id;
    QString title;
    QString description;
    VideoTutorialCategory category = VideoTutorialCategory::gettingStarted;
    QString duration;  // "m:ss"
    QString viewCount; // already abbreviated, "12.4k"
    QString videoUrl;
    QRgb accentColor = 0;
    bool isFeatured = false;

    bool operator==(const VideoTutorial &) const = default;
};
