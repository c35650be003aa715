/*
 * Gives the guide entities their hashes and the video categories their text forms. The hashes
 * cover the same fields as the defaulted comparisons, so equal values hash equally; a field added
 * to one of the structs belongs here too.
 */
#include "features/help_support/domain/entities/user_guide.h"
#include "features/help_support/domain/entities/video_tutorial.h"

size_t qHash(const GuideStep &step, size_t seed) noexcept
{
    return qHashMulti(seed, step.number, step.text, step.icon, step.color);
}

size_t qHash(const UserGuide &guide, size_t seed) noexcept
{
    seed = qHashMulti(seed, guide.id, guide.title, guide.readMinutes, guide.stepCount, guide.icon,
                      guide.color);
    // Hashes the steps in order on top of the guide's own fields, so swapping two steps generally
    // changes the result.
    return qHashRange(guide.steps.cbegin(), guide.steps.cend(), seed);
}

QString videoTutorialCategoryName(VideoTutorialCategory category)
{
    switch (category) {
    case VideoTutorialCategory::gettingStarted:
        return QStringLiteral("gettingStarted");
    case VideoTutorialCategory::posAndSelling:
        return QStringLiteral("posAndSelling");
    case VideoTutorialCategory::inventory:
        return QStringLiteral("inventory");
    case VideoTutorialCategory::customers:
        return QStringLiteral("customers");
    // Leaves the switch for the shared return below, which also answers a value outside the enum.
    case VideoTutorialCategory::reports:
        break;
    }
    return QStringLiteral("reports");
}

QString toString(VideoTutorialCategory category)
{
    return QStringLiteral("VideoTutorialCategory.") + videoTutorialCategoryName(category);
}
