/*
 * Checks the help screens' built-in content against the translation tables and the rules the
 * screens rely on. Text keys are built from the ids of questions, guides and videos, so an id that
 * changes without its table entry leaves a screen without its text. The tests therefore walk the
 * built-in lists, build each key and look it up, then check ids, step numbers, contact details and
 * durations. The last tests go through the content source itself, which hands out copies of the
 * same lists after a pause.
 */
#include "core/localization/app_localizations.h"
#include "features/help_support/data/datasources/help_content_source.h"
#include "features/help_support/data/repositories/help_support_repository_impl.h"
#include "features/help_support/presentation/cubits/video_tutorials_state.h"
#include "features/help_support/presentation/help_support_l10n.h"
#include "platform/testing/settled_task.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Every key a help screen builds from the built-in content.
QStringList builtInHelpKeys()
{
    // Collected from the content itself and not from a fixed list, so a new question, guide or
    // video is covered as soon as it is added. A category shared by several videos appears more
    // than once, which does no harm in a lookup.
    QStringList keys{HelpSupportL10n::responseTimeKey()};
    for (const FaqItem &item : HelpContentSource::builtInFaqItems())
        keys << HelpSupportL10n::faqQuestionKey(item.id) << HelpSupportL10n::faqAnswerKey(item.id);
    for (const UserGuide &guide : HelpContentSource::builtInUserGuides()) {
        keys << HelpSupportL10n::guideTitleKey(guide.id);
        for (const GuideStep &step : guide.steps)
            keys << HelpSupportL10n::guideStepKey(guide.id, step.number);
    }
    for (const VideoTutorial &video : HelpContentSource::builtInVideoTutorials()) {
        keys << HelpSupportL10n::videoTitleKey(video.id)
             << HelpSupportL10n::videoDescriptionKey(video.id)
             << HelpSupportL10n::videoCategoryKey(video.category);
    }
    return keys;
}

TEST(HelpSupportContent, EveryBuiltKeyIsInBothLanguages)
{
    // A key present in only one table fails for the other language, and the message names both the
    // language and the key.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("hi")}) {
        const QStringList table = AppLocalizations::keys(language);
        for (const QString &key : builtInHelpKeys())
            EXPECT_TRUE(table.contains(key)) << language.toStdString() << " " << key.toStdString();
    }
}

TEST(HelpSupportContent, EnglishTextsOfTheItemsMatchTheTable)
{
    // Asks for English by name, so the result does not depend on the language the app is set to.
    const auto english = [](const QString &key) {
        return AppLocalizations::get(key, QStringLiteral("en"));
    };
    // The English text exists twice, in the item and in the table. This keeps the two from
    // drifting apart when only one is edited.
    for (const FaqItem &item : HelpContentSource::builtInFaqItems()) {
        EXPECT_EQ(english(HelpSupportL10n::faqQuestionKey(item.id)), item.question);
        EXPECT_EQ(english(HelpSupportL10n::faqAnswerKey(item.id)), item.answer);
    }
    for (const UserGuide &guide : HelpContentSource::builtInUserGuides()) {
        EXPECT_EQ(english(HelpSupportL10n::guideTitleKey(guide.id)), guide.title);
        for (const GuideStep &step : guide.steps)
            EXPECT_EQ(english(HelpSupportL10n::guideStepKey(guide.id, step.number)), step.text);
    }
    for (const VideoTutorial &video : HelpContentSource::builtInVideoTutorials()) {
        EXPECT_EQ(english(HelpSupportL10n::videoTitleKey(video.id)), video.title);
        EXPECT_EQ(english(HelpSupportL10n::videoDescriptionKey(video.id)), video.description);
    }
}

TEST(HelpSupportContent, IdsAreUniqueAndStepsAreNumberedInOrder)
{
    QSet<QString> faqIds;
    for (const FaqItem &item : HelpContentSource::builtInFaqItems())
        faqIds.insert(item.id);
    // Compared as a set, so the order of the questions is free, but an added or renamed id has to
    // be entered here too.
    EXPECT_EQ(faqIds, (QSet<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                     QStringLiteral("7"), QStringLiteral("8")}));

    // Compared as a list further down, so for guides the order counts as well.
    const QStringList expectedGuides{
        QStringLiteral("first-sale"),       QStringLiteral("add-product"),
        QStringLiteral("manage-customers"), QStringLiteral("hold-orders"),
        QStringLiteral("delivery-orders"),  QStringLiteral("invoices"),
        QStringLiteral("multi-shop")};
    QStringList guideIds;
    for (const UserGuide &guide : HelpContentSource::builtInUserGuides()) {
        guideIds << guide.id;
        // The count is a field of its own beside the list of steps, so adding a step means
        // changing both.
        EXPECT_EQ(guide.stepCount, guide.steps.size()) << guide.id.toStdString();
        // Numbers start at 1: the step at index 0 carries number 1. The step's text key is built
        // from this number, so a gap or a repeat would fetch the wrong text.
        for (qsizetype index = 0; index < guide.steps.size(); ++index)
            EXPECT_EQ(guide.steps.at(index).number, index + 1) << guide.id.toStdString();
    }
    EXPECT_EQ(guideIds, expectedGuides);

    QSet<QString> videoIds;
    QSet<QString> videoUrls;
    for (const VideoTutorial &video : HelpContentSource::builtInVideoTutorials()) {
        videoIds.insert(video.id);
        videoUrls.insert(video.videoUrl);
    }
    // Eight different ids but a single address: for now all videos share one link, and giving a
    // video its own means changing the expected 1.
    EXPECT_EQ(videoIds.size(), 8);
    EXPECT_EQ(videoUrls.size(), 1);
    EXPECT_TRUE(videoUrls.values().constFirst().startsWith(QStringLiteral("https://")));
}

TEST(HelpSupportContent, SupportContactComesFromTheBuildSettings)
{
    const SupportContact contact = HelpContentSource::builtInSupportContact();
    EXPECT_FALSE(contact.whatsappNumber.isEmpty());
    // Digits only, without the plus sign or blanks; the number meant for display is a separate
    // field and does start with a plus.
    for (QChar c : contact.whatsappNumber)
        EXPECT_TRUE(c.isDigit()) << contact.whatsappNumber.toStdString();
    EXPECT_TRUE(contact.phoneDisplay.startsWith(u'+'));
    EXPECT_TRUE(contact.email.contains(u'@'));
    EXPECT_TRUE(contact.websiteUrl.startsWith(QStringLiteral("https://")));
    // The label is the address as shown to the user, without the scheme that the real link needs.
    EXPECT_FALSE(contact.websiteLabel.contains(QStringLiteral("://")));
    EXPECT_EQ(contact.responseTimeKey, QStringLiteral("under_2_hours"));
}

TEST(HelpSupportContent, BuiltInTutorialsLastFortyNineWholeMinutes)
{
    const VideoTutorialsState state{.tutorials = HelpContentSource::builtInVideoTutorials()};
    // The sum over all the built-in videos. Seconds are dropped for each video before adding, so
    // changing a duration may or may not move this number.
    EXPECT_EQ(state.totalMinutes(), 49);
}

TEST(HelpSupportContent, TextKeysFollowTheItemIds)
{
    struct Case
    {
        QString built;
        const char *expected;
    };
    // Hyphens in an id become underscores: "delivery-orders" gives
    // help_guide_delivery_orders_title. Categories have key names of their own, as posAndSelling,
    // which becomes just "pos", shows.
    const Case cases[] = {
        {HelpSupportL10n::faqQuestionKey(QStringLiteral("3")), "help_faq_3_q"},
        {HelpSupportL10n::faqAnswerKey(QStringLiteral("3")), "help_faq_3_a"},
        {HelpSupportL10n::guideTitleKey(QStringLiteral("delivery-orders")),
         "help_guide_delivery_orders_title"},
        {HelpSupportL10n::guideStepKey(QStringLiteral("first-sale"), 2),
         "help_guide_first_sale_step_2"},
        {HelpSupportL10n::videoDescriptionKey(QStringLiteral("v1")), "help_video_v1_desc"},
        {HelpSupportL10n::videoCategoryKey(VideoTutorialCategory::posAndSelling),
         "help_video_cat_pos"},
        {HelpSupportL10n::videoCategoryKey(VideoTutorialCategory::gettingStarted),
         "help_video_cat_getting_started"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.built, QLatin1String(c.expected));
}

TEST(HelpSupportContent, AKeyMissingFromTheTableIsNotReplacedByTheEnglishText)
{
    // Only questions 1 to 8 exist, so 99 has no entry. The helper then gives whatever the general
    // lookup gives for an unknown key, and that is not empty, so the gap can be seen on the
    // screen.
    EXPECT_EQ(HelpSupportL10n::helpFaqQuestion(QStringLiteral("99")),
              AppLocalizations::tr(QStringLiteral("help_faq_99_q")));
    EXPECT_NE(HelpSupportL10n::helpFaqQuestion(QStringLiteral("99")), QString());
}

TEST(HelpContentSource, EachAnswerIsTheCallersOwnCopy)
{
    // No pause here, since this test is about the contents and not the timing.
    auto content = std::make_shared<HelpContentSource>(std::chrono::milliseconds(0));
    HelpSupportRepositoryImpl repository(content);
    QList<FaqItem> first = settled(repository.getFaqItems()).rightValue();
    // Changes the lists the caller was given. If the source handed out shared data, the second
    // reading below would come back short.
    first.clear();
    QList<UserGuide> guides = settled(repository.getUserGuides()).rightValue();
    guides.first().steps.removeLast();

    EXPECT_EQ(settled(repository.getFaqItems()).rightValue(), HelpContentSource::builtInFaqItems());
    // The first guide has six steps, and one was removed from the caller's copy above.
    EXPECT_EQ(settled(repository.getUserGuides()).rightValue().first().steps.size(), 6);
    EXPECT_EQ(settled(repository.getAppInfo()).rightValue().version, QStringLiteral("2.0.0"));
}

TEST(HelpContentSource, AnswersAfterItsPause)
{
    HelpContentSource content; // the production pause
    QElapsedTimer clock;
    // Started before the request, so the measured time covers the whole pause.
    clock.start();
    const SupportContact contact = QCoro::waitFor(content.getSupportContact());
    // The pause is a coarse timer's, which may end up to 5 % early.
    EXPECT_GE(clock.elapsed(), 180);
    // The pause only delays the answer and does not alter it.
    EXPECT_EQ(contact, HelpContentSource::builtInSupportContact());
}

} // namespace
