/*
 * Checks the three state holders behind the help screens: contact and questions, step-by-step
 * guides, and video tutorials. Each loads from a scripted repository whose delay and failure text
 * the tests set, and publishes its result as a new state with a status. The shared rule is that a
 * reload or a failed load keeps what the user already sees and has opened, while an error message
 * lasts for one state only. The remaining tests check the states' copy rules, equality and text
 * forms without any loading.
 */
#include "features/help_support/presentation/cubits/help_support_cubit.h"
#include "features/help_support/presentation/cubits/user_guide_cubit.h"
#include "features/help_support/presentation/cubits/video_tutorials_cubit.h"
#include "help_support_test_support.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes down each status the holder emits from now on, as text. It must be called before the
// load, since the status held at that moment is not recorded. The list is shared with the
// listener, so it stays valid for whichever of the two lives longer.
template <typename Holder> auto recordStatuses(Holder &holder)
{
    auto statuses = std::make_shared<QStringList>();
    holder.listen(&holder, [statuses](const auto &state) { *statuses << toString(state.status); });
    return statuses;
}

TEST(HelpSupportCubit, SecondLoadWhileOneRunsEmitsNothing)
{
    auto repository = std::make_shared<ScriptedHelpRepository>();
    // Long enough for the first load to be still running when the second one is asked for.
    repository->delayMs = 20;
    HelpSupportCubit cubit(repository);
    const auto statuses = recordStatuses(cubit);

    cubit.startLoad();
    cubit.startLoad();
    ASSERT_TRUE(TestWait::until([&] { return cubit.state().status == HelpSupportStatus::loaded; }));
    // Waits a little longer after the load has ended, so that a wrongly started second load has
    // time to show up in the list.
    TestWait::quietWindow();

    // One pair only: a second load would add another loading and loaded.
    EXPECT_EQ(*statuses, (QStringList{QStringLiteral("HelpSupportStatus.loading"),
                                      QStringLiteral("HelpSupportStatus.loaded")}));
    EXPECT_EQ(repository->calls, 3); // contact, questions, app info: once each
    EXPECT_TRUE(cubit.state().contact.has_value());
    EXPECT_EQ(cubit.state().faqItems.size(), 8);
    EXPECT_EQ(cubit.state().appInfo->build, QStringLiteral("20250413"));
}

TEST(HelpSupportCubit, ReloadKeepsOpenQuestionsAndAFailureKeepsTheContent)
{
    auto repository = std::make_shared<ScriptedHelpRepository>();
    HelpSupportCubit cubit(repository);
    QCoro::waitFor(cubit.load());
    // Opened before the reload, so that there is something for it to lose.
    cubit.toggleFaq(QStringLiteral("2"));
    cubit.toggleFaq(QStringLiteral("5"));

    QCoro::waitFor(cubit.load());
    EXPECT_EQ(cubit.state().status, HelpSupportStatus::loaded);
    EXPECT_EQ(cubit.state().expandedFaqIds,
              (QStringList{QStringLiteral("2"), QStringLiteral("5")}));

    // From here on the repository answers with this failure. The content loaded before must still
    // be there afterwards.
    repository->failure = QStringLiteral("offline");
    QCoro::waitFor(cubit.load());
    EXPECT_EQ(cubit.state().status, HelpSupportStatus::error);
    EXPECT_EQ(cubit.state().errorMessage, QStringLiteral("offline"));
    // Status and message tell of the failure, while the contact and all eight questions stay on
    // the screen.
    EXPECT_TRUE(cubit.state().contact.has_value());
    EXPECT_EQ(cubit.state().faqItems.size(), 8);

    // Any later copy without a message clears it.
    cubit.toggleFaq(QStringLiteral("2"));
    EXPECT_FALSE(cubit.state().errorMessage.has_value());
    // The toggle closes question 2, which was open, and clears the message in the same new state.
    EXPECT_EQ(cubit.state().expandedFaqIds, QStringList{QStringLiteral("5")});
}

TEST(HelpSupportCubit, ToggleOpensAndClosesInInsertionOrder)
{
    HelpSupportCubit cubit(std::make_shared<ScriptedHelpRepository>());
    struct Step
    {
        const char *id;
        QStringList expanded;
    };
    // The steps run on one cubit, so each expected list builds on the one before. At the end
    // question 2 is closed and opened again, and it returns behind 5 and not to its old place: [2,
    // 5], [5], [5, 2].
    const Step steps[] = {
        {"3", {QStringLiteral("3")}}, {"3", {}},
        {"2", {QStringLiteral("2")}}, {"5", {QStringLiteral("2"), QStringLiteral("5")}},
        {"2", {QStringLiteral("5")}}, {"2", {QStringLiteral("5"), QStringLiteral("2")}},
    };
    for (const Step &step : steps) {
        cubit.toggleFaq(QLatin1String(step.id));
        EXPECT_EQ(cubit.state().expandedFaqIds, step.expanded) << step.id;
    }
}

TEST(HelpSupportCubit, ClosedHolderIgnoresTheAnswerOfARunningLoad)
{
    auto repository = std::make_shared<ScriptedHelpRepository>();
    repository->delayMs = 20;
    auto cubit = std::make_unique<HelpSupportCubit>(repository);
    cubit->startLoad();
    // Closed and destroyed while the first answer is still on its way, as when the user leaves the
    // screen during a load.
    cubit->close();
    cubit.reset();
    // The load runs to its end against the destroyed holder: it asks for nothing after the answer
    // in flight, and ending lets go of its share of the repository.
    ASSERT_TRUE(TestWait::until([&] { return repository.use_count() == 1; }))
        << "the load never ended";
    // A full load makes three calls; this one stopped after the first.
    EXPECT_EQ(repository->calls, 1);
}

TEST(UserGuideCubit, AtMostOneGuideIsOpen)
{
    UserGuideCubit cubit(std::make_shared<ScriptedHelpRepository>());
    QCoro::waitFor(cubit.load());
    ASSERT_EQ(cubit.state().guides.size(), 7);

    struct Step
    {
        const char *id;
        std::optional<QString> expanded;
    };
    // Opening "invoices" closes "first-sale" without a further call, and the same id a second time
    // closes the guide, leaving none open.
    const Step steps[] = {
        {"first-sale", QStringLiteral("first-sale")},
        {"invoices", QStringLiteral("invoices")},
        {"invoices", std::nullopt},
    };
    for (const Step &step : steps) {
        cubit.toggleGuide(QLatin1String(step.id));
        EXPECT_EQ(cubit.state().expandedGuideId, step.expanded) << step.id;
    }

    cubit.toggleGuide(QStringLiteral("multi-shop"));
    // The open guide is remembered by its id, so it survives the list being replaced by a reload.
    QCoro::waitFor(cubit.load());
    EXPECT_EQ(cubit.state().expandedGuideId, QStringLiteral("multi-shop"));
}

TEST(UserGuideCubit, FailedLoadKeepsGuidesAndReportsTheThrownText)
{
    auto repository = std::make_shared<ScriptedHelpRepository>();
    UserGuideCubit cubit(repository);
    QCoro::waitFor(cubit.load());
    // Set after one good load, so the guides that must be kept are there.
    repository->failure = QStringLiteral("disk gone");
    QCoro::waitFor(cubit.load());
    EXPECT_EQ(cubit.state().status, UserGuideStatus::error);
    EXPECT_EQ(cubit.state().errorMessage, QStringLiteral("disk gone"));
    EXPECT_EQ(cubit.state().guides.size(), 7);
}

TEST(VideoTutorialsCubit, CategoryFiltersTheListButNotTheTotal)
{
    VideoTutorialsCubit cubit(std::make_shared<ScriptedHelpRepository>());
    QCoro::waitFor(cubit.load());

    struct Case
    {
        const char *category; // "" selects none
        QStringList ids;
    };
    // Choosing the same category twice keeps it chosen; unlike a question or a guide, it is not
    // switched off by a second choice. Only the empty name goes back to all eight.
    const Case cases[] = {
        {"posAndSelling", {QStringLiteral("v2"), QStringLiteral("v5")}},
        {"posAndSelling", {QStringLiteral("v2"), QStringLiteral("v5")}}, // chosen again
        {"reports", {QStringLiteral("v6"), QStringLiteral("v8")}},
        {"",
         {QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3"), QStringLiteral("v4"),
          QStringLiteral("v5"), QStringLiteral("v6"), QStringLiteral("v7"), QStringLiteral("v8")}},
    };
    for (const Case &c : cases) {
        cubit.selectCategoryByName(QLatin1String(c.category));
        QStringList ids;
        for (const VideoTutorial &tutorial : cubit.state().filteredTutorials())
            ids << tutorial.id;
        EXPECT_EQ(ids, c.ids) << c.category;
        // The total covers all the tutorials, whichever of them are listed, so it stays at 49 in
        // each case.
        EXPECT_EQ(cubit.state().totalMinutes(), 49);
        EXPECT_EQ(cubit.selectedCategoryName(), QLatin1String(c.category));
    }

    cubit.selectCategory(VideoTutorialCategory::inventory);
    // Loading again brings new tutorials but leaves the chosen category as it was.
    QCoro::waitFor(cubit.load());
    EXPECT_EQ(cubit.state().selectedCategory, VideoTutorialCategory::inventory);
}

TEST(VideoTutorialsState, TotalMinutesCountsOnlyWellFormedDurations)
{
    struct Case
    {
        const char *duration;
        int minutes;
    };
    // Seconds are dropped, so "9:42" counts as 9. Anything but exactly two parts with a number
    // before the colon counts as 0: "7" has one part, "1:02:03" has three, and ":15" has no
    // minutes.
    const Case cases[] = {
        {"9:42", 9}, {"12:05", 12}, {"7", 0}, {"1:02:03", 0}, {"x:30", 0}, {"", 0}, {":15", 0},
    };
    for (const Case &c : cases) {
        const VideoTutorialsState state{
            .tutorials = {
                VideoTutorial{.id = QStringLiteral("a"), .duration = QLatin1String(c.duration)},
                VideoTutorial{.id = QStringLiteral("b"), .duration = QStringLiteral("2:00")}}};
        // The second tutorial always adds 2, so "9:42" gives 11 and "x:30" gives 2. A duration
        // that cannot be read is passed over and does not spoil the rest of the sum.
        EXPECT_EQ(state.totalMinutes(), c.minutes + 2) << c.duration;
    }
}

TEST(HelpStates, CopyWithKeepsOmittedFieldsButNotTheMessage)
{
    const HelpSupportState help{.status = HelpSupportStatus::error,
                                .faqItems = {FaqItem{.id = QStringLiteral("1")}},
                                .expandedFaqIds = {QStringLiteral("1")},
                                .errorMessage = QStringLiteral("boom")};
    // An empty set of changes is the plainest case: the fields carry over, yet the message is
    // dropped unless it is given again.
    const HelpSupportState helpCopy = help.copyWith({});
    EXPECT_EQ(helpCopy.status, HelpSupportStatus::error);
    EXPECT_EQ(helpCopy.faqItems, help.faqItems);
    EXPECT_EQ(helpCopy.expandedFaqIds, help.expandedFaqIds);
    EXPECT_FALSE(helpCopy.errorMessage.has_value());

    const UserGuideState guide{.expandedGuideId = QStringLiteral("invoices"),
                               .errorMessage = QStringLiteral("boom")};
    struct GuideCase
    {
        UserGuideState::Changes changes;
        std::optional<QString> expanded;
    };
    // An omitted id means "keep", so closing the guide needs a flag of its own. When both are
    // given, as in the last case, the flag wins over the id.
    const GuideCase guideCases[] = {
        {{}, QStringLiteral("invoices")},
        {{.expandedGuideId = QStringLiteral("first-sale")}, QStringLiteral("first-sale")},
        {{.clearExpanded = true}, std::nullopt},
        {{.expandedGuideId = QStringLiteral("first-sale"), .clearExpanded = true}, std::nullopt},
    };
    for (const GuideCase &c : guideCases) {
        const UserGuideState next = guide.copyWith(c.changes);
        EXPECT_EQ(next.expandedGuideId, c.expanded);
        EXPECT_FALSE(next.errorMessage.has_value());
    }

    const VideoTutorialsState video{.selectedCategory = VideoTutorialCategory::reports};
    struct VideoCase
    {
        VideoTutorialsState::Changes changes;
        std::optional<VideoTutorialCategory> selected;
    };
    // The category follows the same rule: omitted keeps it, a value replaces it, and the clear
    // flag wins over a value given with it.
    const VideoCase videoCases[] = {
        {{}, VideoTutorialCategory::reports},
        {{.selectedCategory = VideoTutorialCategory::customers}, VideoTutorialCategory::customers},
        {{.clearCategory = true}, std::nullopt},
        {{.selectedCategory = VideoTutorialCategory::customers, .clearCategory = true},
         std::nullopt},
    };
    for (const VideoCase &c : videoCases)
        EXPECT_EQ(video.copyWith(c.changes).selectedCategory, c.selected);
}

TEST(HelpEntities, GuidesAreEqualOnlyWithEqualStepsInTheSameOrder)
{
    const UserGuide guide = HelpContentSource::builtInUserGuides().first();
    UserGuide recoloured = guide;
    // Changes a single colour in one step, so equality has to look inside the steps and not just
    // count them. The original is untouched, as the list detaches when the copy is written to.
    recoloured.steps[2].color = 0xFF000000;
    UserGuide reordered = guide;
    reordered.steps.swapItemsAt(0, 1);
    UserGuide copy = guide;

    EXPECT_EQ(copy, guide);
    // Equal guides must have equal hashes, or a hash-based set or map would not find them again.
    EXPECT_EQ(qHash(copy), qHash(guide));
    EXPECT_NE(recoloured, guide);
    EXPECT_NE(reordered, guide);
    // The same steps in another order also give another hash here, so the order takes part in it.
    EXPECT_NE(qHash(reordered), qHash(guide));
}

TEST(HelpEntities, EnumerationsHaveTheirQualifiedTextForm)
{
    // The text is the type's name, a dot and the value's name. The status lists recorded earlier
    // in these tests are compared in this form.
    EXPECT_EQ(toString(UserGuideStatus::loaded), QStringLiteral("UserGuideStatus.loaded"));
    EXPECT_EQ(toString(HelpSupportStatus::initial), QStringLiteral("HelpSupportStatus.initial"));
    EXPECT_EQ(toString(VideoTutorialsStatus::error), QStringLiteral("VideoTutorialsStatus.error"));
    EXPECT_EQ(toString(VideoTutorialCategory::posAndSelling),
              QStringLiteral("VideoTutorialCategory.posAndSelling"));
}

} // namespace
