/*
 * Drives the help, user guide and video pages offscreen with clicks and reads the outcome from the
 * item tree. The fixture puts a scripted repository into the shared service registry and takes
 * over three URL schemes, so page data comes from the test and those links end up in a list. A
 * test sets up the repository first, then opens a page, which waits for a named item, and then
 * clicks by object name. Registry and URL handlers are process-wide, so they are undone after each
 * test, once the scene is gone.
 */
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/help_support/help_support_test_support.h"
#include "platform/testing/test_wait.h"
#include "ui/kit/kit_scene.h"

#include <QDesktopServices>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

// Stands in for the desktop: takes every link the help pages open.
class HelpPageLinkRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name through the meta-object system, so it has to stay a
    // slot named "open" that takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

namespace {

// Setting and unsetting both loop over this one list, so a scheme added here is also released
// again.
const char *const helpLinkSchemes[] = {"http", "https", "mailto"};

// One help page in an offscreen window over a scripted repository; links are recorded.
class HelpPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceRegistry::instance().resetForTesting();
        repository = std::make_shared<ScriptedHelpRepository>();
        // The factory hands out the fixture's own object, so a change a test makes to the
        // repository, even after the page has loaded, reaches the next request.
        ServiceRegistry::instance().registerFactory<HelpSupportRepository>(
            [this]() -> std::shared_ptr<HelpSupportRepository> { return repository; });
        // The handler keeps a plain pointer to the recorder, so it must be unset before the
        // fixture is destroyed.
        for (const char *scheme : helpLinkSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
    }
    void TearDown() override
    {
        // The scene goes first, while the handlers and the registered repository its pages may
        // still use are in place.
        scene.reset();
        for (const char *scheme : helpLinkSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        ServiceRegistry::instance().resetForTesting();
    }

    // Opens the page and waits until `readyItem` shows.
    void open(const QString &body, const QString &readyItem, int width = 400, int height = 800)
    {
        scene = std::make_unique<KitScene>(body, width, height);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        // The item is looked up again on each poll, because it may not exist until the page's data
        // has arrived.
        ASSERT_TRUE(TestWait::until([&] {
            QQuickItem *item = scene->find(readyItem);
            return item && item->isVisible();
        })) << readyItem.toStdString()
            << "\n"
            << scene->warnings().toStdString();
    }

    void click(const QString &objectName)
    {
        QQuickItem *item = scene->find(objectName);
        ASSERT_NE(item, nullptr) << objectName.toStdString();
        scene->click(item);
        // Waits for pending layout work, so the next click or check meets items at their new
        // places. Animations can still be running, hence the further waits in the tests.
        ASSERT_TRUE(QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs()));
    }

    bool answerShown(const QString &faqId)
    {
        // Answers share one object name across the tiles, so the right one is found by its tile
        // ancestor. An answer squeezed to zero height counts as closed even if it is visible.
        QQuickItem *tile = scene->find(QStringLiteral("helpFaqTile_") + faqId);
        for (QQuickItem *answer : scene->findAll(QStringLiteral("helpFaqAnswer"))) {
            if (tile && tile->isAncestorOf(answer))
                return answer->isVisible() && answer->height() > 0;
        }
        return false;
    }

    std::shared_ptr<ScriptedHelpRepository> repository;
    HelpPageLinkRecorder links;
    // Declared after the recorder and the repository, so it is also destroyed before them.
    std::unique_ptr<KitScene> scene;
};

TEST_F(HelpPages, HelpPageOpensQuestionsInPlaceAndOpensSupportLinks)
{
    open(QStringLiteral("HelpSupportPage { anchors.fill: parent }"),
         QStringLiteral("helpWhatsAppCard"));

    // Opening 2, then 5, then closing 2 shows that the tiles are independent: 2 stays open beside
    // 5, and 5 stays open when 2 closes.
    click(QStringLiteral("helpFaqTile_2"));
    click(QStringLiteral("helpFaqTile_5"));
    ASSERT_TRUE(TestWait::until([&] { return answerShown(QStringLiteral("5")); }));
    EXPECT_TRUE(answerShown(QStringLiteral("2")));
    click(QStringLiteral("helpFaqTile_2"));
    EXPECT_TRUE(TestWait::until([&] { return !answerShown(QStringLiteral("2")); }));
    EXPECT_TRUE(answerShown(QStringLiteral("5")));

    click(QStringLiteral("helpWhatsAppCard"));
    click(QStringLiteral("helpEmailCard"));
    // Stops the test here if a link is missing, since the checks below index into the list.
    ASSERT_EQ(links.opened.size(), 2);
    const QString message = AppLocalizations::tr(QStringLiteral("help_whatsapp_message"));
    const QString subject = AppLocalizations::tr(QStringLiteral("help_email_subject"));
    // The excluded characters !*'() stay as they are, which matches JavaScript's
    // encodeURIComponent; a space becomes %20.
    EXPECT_EQ(links.opened.at(0).toString(QUrl::FullyEncoded),
              QStringLiteral("https://wa.me/919000000000?text=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(message, "!*'()")));
    EXPECT_EQ(links.opened.at(1).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:support@quillo.example?subject=QUILLO%20Support%20Request"));
    // Decoding the query ties the fixed text above to the translated subject.
    EXPECT_EQ(QUrl(links.opened.at(1)).query(QUrl::FullyDecoded),
              QStringLiteral("subject=") + subject);
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

TEST_F(HelpPages, HelpPageTellsWhenTheWebSiteCannotBeOpened)
{
    // Set before the page opens, so its first load already carries an address with a scheme the
    // page has to refuse.
    repository->contact.websiteUrl = QStringLiteral("file:///etc/passwd");
    open(QStringLiteral("HelpSupportPage { anchors.fill: parent; showBackButton: false }"),
         QStringLiteral("helpWebsiteTile"), 400, 2000);
    EXPECT_FALSE(scene->find(QStringLiteral("helpHeaderBackButton"))->isVisible());
    QQuickItem *bar = scene->find(QStringLiteral("helpMessageBar"));
    EXPECT_FALSE(bar->isVisible());

    click(QStringLiteral("helpWebsiteTile"));
    EXPECT_TRUE(links.opened.isEmpty());
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(scene->find(QStringLiteral("helpMessageBarText"))->property("text").toString(),
              AppLocalizations::tr(QStringLiteral("help_could_not_open_link")));
    // A second failure waits its turn behind the first.
    click(QStringLiteral("helpWebsiteTile"));
    // Two failures leave one message on show and one waiting, so the queue holds 1, not 2.
    EXPECT_EQ(bar->property("queue").toList().size(), 1);
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

TEST_F(HelpPages, HelpPageShowsTheErrorViewUntilARetrySucceeds)
{
    repository->failure = QStringLiteral("offline");
    open(QStringLiteral("HelpSupportPage { anchors.fill: parent }"),
         QStringLiteral("helpSupportError"));
    // Cleared only once the error view is up, so the first load has failed and the retry is the
    // first request that can succeed.
    repository->failure.clear();
    click(QStringLiteral("helpRetryButton"));
    EXPECT_TRUE(TestWait::until([&] {
        QQuickItem *card = scene->find(QStringLiteral("helpWhatsAppCard"));
        return card && card->isVisible();
    }));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

TEST_F(HelpPages, UserGuideOpensOneGuideAtATime)
{
    open(QStringLiteral("UserGuidePage { anchors.fill: parent }"),
         QStringLiteral("guideCard_first-sale"), 400, 1600);
    // The opacity limit makes "shown" mean fully faded in. Its negation therefore holds as soon as
    // a fade-out has begun, not only once the timeline is gone.
    const auto timelineShown = [&](const QString &guideId) {
        QQuickItem *card = scene->find(QStringLiteral("guideCard_") + guideId);
        for (QQuickItem *timeline : scene->findAll(QStringLiteral("guideTimeline"))) {
            if (card->isAncestorOf(timeline))
                return timeline->isVisible() && timeline->opacity() > 0.99;
        }
        return false;
    };
    // Headers share one object name, so the header is searched for inside its own card.
    const auto clickGuide = [&](const QString &guideId) {
        QQuickItem *card = scene->find(QStringLiteral("guideCard_") + guideId);
        scene->click(card->findChild<QQuickItem *>(QStringLiteral("guideCardHeader")));
    };

    clickGuide(QStringLiteral("first-sale"));
    ASSERT_TRUE(TestWait::until([&] { return timelineShown(QStringLiteral("first-sale")); }));
    clickGuide(QStringLiteral("invoices"));
    ASSERT_TRUE(TestWait::until([&] { return timelineShown(QStringLiteral("invoices")); }));
    EXPECT_TRUE(TestWait::until([&] { return !timelineShown(QStringLiteral("first-sale")); }));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

TEST_F(HelpPages, VideoChipsFilterTheCardsAndTheButtonOpensTheVideo)
{
    open(QStringLiteral("VideoTutorialsPage { anchors.fill: parent }"),
         QStringLiteral("videoCard_v1"), 1280);
    // Collects ids in the fixed order v1 to v8, so the result can be compared as a list wherever
    // the cards are laid out.
    const auto shownCards = [&] {
        QStringList ids;
        for (const QString id : {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"}) {
            QQuickItem *card = scene->find(QStringLiteral("videoCard_") + id);
            if (card && card->isVisible())
                ids << id;
        }
        return ids;
    };
    ASSERT_EQ(shownCards().size(), 8);

    // The chosen chip is the one filled.
    const auto chosenChips = [&] {
        // Comparing the whole list proves both that the expected chip is selected and that the
        // other three are not.
        QStringList chosen;
        for (const QString name : {"all", "gettingStarted", "posAndSelling", "inventory"}) {
            QQuickItem *chip = scene->find(QStringLiteral("videoCategoryChip_") + name);
            if (chip && chip->property("selected").toBool())
                chosen << name;
        }
        return chosen;
    };
    EXPECT_EQ(chosenChips(), QStringList{QStringLiteral("all")});
    click(QStringLiteral("videoCategoryChip_posAndSelling"));
    EXPECT_TRUE(TestWait::until([&] {
        return shownCards() == QStringList{QStringLiteral("v2"), QStringLiteral("v5")};
    }));
    EXPECT_EQ(chosenChips(), QStringList{QStringLiteral("posAndSelling")});
    click(QStringLiteral("videoCategoryChip_all"));
    EXPECT_TRUE(TestWait::until([&] { return shownCards().size() == 8; }));
    EXPECT_EQ(chosenChips(), QStringList{QStringLiteral("all")});

    QQuickItem *card = scene->find(QStringLiteral("videoCard_v3"));
    for (QQuickItem *button : scene->findAll(QStringLiteral("videoWatchButton"))) {
        if (card->isAncestorOf(button)) {
            QQuickItem *scroll = scene->find(QStringLiteral("videoTutorialsScroll"));
            // Scrolls the card's top to the top of the view so its button can be clicked. The
            // position is taken in content coordinates: a card 900 down the content gives contentY
            // 900, whatever the current scroll.
            scroll->setProperty(
                "contentY", card->mapToItem(scroll->property("contentItem").value<QQuickItem *>(),
                                            QPointF(0, 0))
                                .y());
            scene->click(button);
        }
    }
    // Also fails if the loop found no button inside the card.
    ASSERT_EQ(links.opened.size(), 1);
    // Card v3 is the third built-in tutorial, hence index 2.
    EXPECT_EQ(links.opened.first().toString(),
              HelpContentSource::builtInVideoTutorials().at(2).videoUrl);
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
}

} // namespace

#include "help_support_pages_test.moc"
