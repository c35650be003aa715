/*
 * Turns the help entities into the values that list delegates read by role. In each row type,
 * roleNames and roleValue form a pair: a role's number is its place in the name list, so both must
 * change together. Texts go out as translation keys built from ids, not as the English texts
 * stored in the entities.
 */
#include "features/help_support/presentation/cubits/help_list_rows.h"

#include "features/help_support/presentation/help_support_l10n.h"

#include <QColor>
#include <QVariantMap>

QList<QByteArray> FaqRow::roleNames()
{
    // Counted from 0, so "position" is role 3 and roleValue answers it in case 3; "last" is role 5
    // and falls to the default there.
    return {"id", "questionKey", "answerKey", "position", "expanded", "last"};
}

QVariant FaqRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return item.id;
    case 1:
        return HelpSupportL10n::faqQuestionKey(item.id);
    case 2:
        return HelpSupportL10n::faqAnswerKey(item.id);
    case 3:
        return position;
    case 4:
        return expanded;
    default:
        return last;
    }
}

QList<QByteArray> GuideRow::roleNames()
{
    return {"id",   "titleKey",    "readMinutes", "stepCount",
            "icon", "accentColor", "expanded",    "steps"};
}

QVariant GuideRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return guide.id;
    case 1:
        return HelpSupportL10n::guideTitleKey(guide.id);
    case 2:
        return guide.readMinutes;
    case 3:
        return guide.stepCount;
    case 4:
        return guide.icon;
    case 5:
        // Reads the alpha byte as well, which the plain QColor constructor for a QRgb ignores. A
        // color left at 0 thus comes out fully transparent.
        return QColor::fromRgba(guide.color);
    case 6:
        return expanded;
    default:
        // Role 7, "steps", is built after the switch; a number outside the list ends there too.
        break;
    }
    QVariantList steps;
    for (qsizetype index = 0; index < guide.steps.size(); ++index) {
        const GuideStep &step = guide.steps.at(index);
        // The text key uses the step's own number and not its index, so renumbering a step changes
        // which text is shown. With three steps, the one at index 2 is marked last.
        steps.append(QVariantMap{
            {QStringLiteral("number"), step.number},
            {QStringLiteral("textKey"), HelpSupportL10n::guideStepKey(guide.id, step.number)},
            {QStringLiteral("icon"), step.icon},
            {QStringLiteral("color"), QColor::fromRgba(step.color)},
            {QStringLiteral("last"), index == guide.steps.size() - 1},
        });
    }
    return steps;
}

QList<QByteArray> TutorialRow::roleNames()
{
    return {"id",        "titleKey", "descriptionKey", "categoryKey", "duration",
            "viewCount", "videoUrl", "accentColor",    "isFeatured"};
}

QVariant TutorialRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return tutorial.id;
    case 1:
        return HelpSupportL10n::videoTitleKey(tutorial.id);
    case 2:
        return HelpSupportL10n::videoDescriptionKey(tutorial.id);
    case 3:
        return HelpSupportL10n::videoCategoryKey(tutorial.category);
    case 4:
        return tutorial.duration;
    case 5:
        return tutorial.viewCount;
    case 6:
        return tutorial.videoUrl;
    case 7:
        return QColor::fromRgba(tutorial.accentColor);
    // Role 8, "isFeatured", and any number not handled above.
    default:
        return tutorial.isFeatured;
    }
}
