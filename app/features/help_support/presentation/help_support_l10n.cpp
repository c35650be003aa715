/*
 * Builds the text keys of the help content from a fixed prefix, an item's id and a suffix, and
 * looks them up. The functions ending in Key only build strings, while those starting with help
 * pass one such key to AppLocalizations::tr on each call and keep nothing. The keys must match the
 * text table letter for letter, so a changed prefix, suffix or id needs the same change there.
 */
#include "features/help_support/presentation/help_support_l10n.h"

#include "core/localization/app_localizations.h"

namespace HelpSupportL10n {
QString guideSlug(const QString &guideId)
{
    // replace() edits the string it is called on, so it works on a copy of the const id.
    QString slug = guideId;
    return slug.replace(u'-', u'_');
}

QString faqQuestionKey(const QString &faqId)
{
    // The id goes in unchanged, unlike a guide's: "a-1" gives "help_faq_a-1_q", hyphen kept.
    return QStringLiteral("help_faq_") + faqId + QStringLiteral("_q");
}

QString faqAnswerKey(const QString &faqId)
{
    return QStringLiteral("help_faq_") + faqId + QStringLiteral("_a");
}

QString guideTitleKey(const QString &guideId)
{
    return QStringLiteral("help_guide_") + guideSlug(guideId) + QStringLiteral("_title");
}

// ("first-sale", 2) gives "help_guide_first_sale_step_2". The number is not checked against the
// guide's steps, and no function here looks this key up.
QString guideStepKey(const QString &guideId, int stepNumber)
{
    return QStringLiteral("help_guide_") + guideSlug(guideId) + QStringLiteral("_step_") +
           QString::number(stepNumber);
}

QString videoTitleKey(const QString &videoId)
{
    return QStringLiteral("help_video_") + videoId + QStringLiteral("_title");
}

QString videoDescriptionKey(const QString &videoId)
{
    return QStringLiteral("help_video_") + videoId + QStringLiteral("_desc");
}

QString videoCategoryKey(VideoTutorialCategory category)
{
    // The key endings are written by hand and can differ from the category's name, as "pos" does
    // for posAndSelling.
    switch (category) {
    case VideoTutorialCategory::gettingStarted:
        return QStringLiteral("help_video_cat_getting_started");
    case VideoTutorialCategory::posAndSelling:
        return QStringLiteral("help_video_cat_pos");
    case VideoTutorialCategory::inventory:
        return QStringLiteral("help_video_cat_inventory");
    case VideoTutorialCategory::customers:
        return QStringLiteral("help_video_cat_customers");
    // Leaves the switch for the final return, so each path gives a key. Without a default label,
    // compilers can warn about a category that has no case.
    case VideoTutorialCategory::reports:
        break;
    }
    return QStringLiteral("help_video_cat_reports");
}

QString responseTimeKey()
{
    return QStringLiteral("help_response_time_under_2_hours");
}

QString helpFaqQuestion(const QString &faqId)
{
    return AppLocalizations::tr(faqQuestionKey(faqId));
}

QString helpFaqAnswer(const QString &faqId)
{
    return AppLocalizations::tr(faqAnswerKey(faqId));
}

QString helpGuideTitle(const QString &guideId)
{
    return AppLocalizations::tr(guideTitleKey(guideId));
}

QString helpVideoTitle(const QString &videoId)
{
    return AppLocalizations::tr(videoTitleKey(videoId));
}

QString helpVideoDescription(const QString &videoId)
{
    return AppLocalizations::tr(videoDescriptionKey(videoId));
}

QString helpVideoCategory(VideoTutorialCategory category)
{
    return AppLocalizations::tr(videoCategoryKey(category));
}

QString helpResponseTime()
{
    return AppLocalizations::tr(responseTimeKey());
}
} // namespace HelpSupportL10n
