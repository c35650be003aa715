/*
 * Names the statuses of the three help pages and builds their next states. Each copyWith copies
 * the current state and lays the fields set in its Changes over the copy, so the original stays
 * untouched and a caller has to use the returned value. The video functions at the end work out
 * the filtered list and the minute total from the stored tutorials on each call, so neither can go
 * stale.
 */
#include "features/help_support/presentation/cubits/help_support_state.h"
#include "features/help_support/presentation/cubits/user_guide_state.h"
#include "features/help_support/presentation/cubits/video_tutorials_state.h"

namespace {
// One table serves three enums, so they must all keep these four values in this order. The index
// is used unchecked and has to be 0 to 3.
const char *helpStatusValueName(int value)
{
    static const char *const names[] = {"initial", "loading", "loaded", "error"};
    return names[value];
}
} // namespace

QString toString(HelpSupportStatus status)
{
    return QStringLiteral("HelpSupportStatus.") +
           QLatin1String(helpStatusValueName(static_cast<int>(status)));
}

QString toString(UserGuideStatus status)
{
    return QStringLiteral("UserGuideStatus.") +
           QLatin1String(helpStatusValueName(static_cast<int>(status)));
}

QString toString(VideoTutorialsStatus status)
{
    return QStringLiteral("VideoTutorialsStatus.") +
           QLatin1String(helpStatusValueName(static_cast<int>(status)));
}

HelpSupportState HelpSupportState::copyWith(const Changes &changes) const
{
    HelpSupportState next = *this;
    if (changes.status)
        next.status = *changes.status;
    if (changes.contact)
        next.contact = changes.contact;
    if (changes.faqItems)
        next.faqItems = *changes.faqItems;
    if (changes.appInfo)
        next.appInfo = changes.appInfo;
    if (changes.expandedFaqIds)
        next.expandedFaqIds = *changes.expandedFaqIds;
    // Assigned without a test, unlike the fields above, so any change that gives no error also
    // removes the old message.
    next.errorMessage = changes.errorMessage;
    return next;
}

UserGuideState UserGuideState::copyWith(const Changes &changes) const
{
    UserGuideState next = *this;
    if (changes.status)
        next.status = *changes.status;
    if (changes.guides)
        next.guides = *changes.guides;
    // An empty expandedGuideId already means "keep", so closing the guide needs a flag of its own,
    // tested first.
    if (changes.clearExpanded)
        next.expandedGuideId.reset();
    else if (changes.expandedGuideId)
        next.expandedGuideId = changes.expandedGuideId;
    next.errorMessage = changes.errorMessage;
    return next;
}

VideoTutorialsState VideoTutorialsState::copyWith(const Changes &changes) const
{
    VideoTutorialsState next = *this;
    if (changes.status)
        next.status = *changes.status;
    if (changes.tutorials)
        next.tutorials = *changes.tutorials;
    if (changes.clearCategory)
        next.selectedCategory.reset();
    else if (changes.selectedCategory)
        next.selectedCategory = changes.selectedCategory;
    next.errorMessage = changes.errorMessage;
    return next;
}

QList<VideoTutorial> VideoTutorialsState::filteredTutorials() const
{
    if (!selectedCategory)
        return tutorials;
    QList<VideoTutorial> filtered;
    for (const VideoTutorial &tutorial : tutorials) {
        if (tutorial.category == *selectedCategory)
            filtered.append(tutorial);
    }
    return filtered;
}

int VideoTutorialsState::totalMinutes() const
{
    int minutes = 0;
    for (const VideoTutorial &tutorial : tutorials) {
        // "4:35" adds 4 and drops the seconds, so "4:35" and "3:40" total 7, not 8. "1:02:03" has
        // three parts and is skipped.
        const QStringList parts = tutorial.duration.split(u':');
        if (parts.size() == 2)
            minutes += parts.first().toInt(); // 0 when not a number
    }
    return minutes;
}
