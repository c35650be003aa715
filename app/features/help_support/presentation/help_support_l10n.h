#pragma once

#include "features/help_support/domain/entities/video_tutorial.h"

#include <QString>

// Text keys of the built-in help content, made from the items' ids, and their texts in the
// current language. A key the text table lacks shows what the table gives for it; the English
// texts the items carry are never shown.
namespace HelpSupportL10n {
// "first-sale" -> "first_sale".
QString guideSlug(const QString &guideId);

QString faqQuestionKey(const QString &faqId);
QString faqAnswerKey(const QString &faqId);
QString guideTitleKey(const QString &guideId);
QString guideStepKey(const QString &guideId, int stepNumber);
QString videoTitleKey(const QString &videoId);
QString videoDescriptionKey(const QString &videoId);
QString videoCategoryKey(VideoTutorialCategory category);
QString responseTimeKey();

QString helpFaqQuestion(const QString &faqId);
QString helpFaqAnswer(const QString &faqId);
QString helpGuideTitle(const QString &guideId);
QString helpVideoTitle(const QString &videoId);
QString helpVideoDescription(const QString &videoId);
QString helpVideoCategory(VideoTutorialCategory category);
QString helpResponseTime();
} // namespace HelpSupportL10n
