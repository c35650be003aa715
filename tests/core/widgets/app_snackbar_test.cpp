/*
 * Checks the toasts from the words that choose a type and an icon to the life of a toast on
 * screen. AppSnackbar is a single instance with one host and one current toast, shared by the
 * tests, so the fixture attaches a host before each test and clears both afterwards. A shown toast
 * gets a controller; the card attached to it plays the toast out and reports back, and the
 * controller then signals finished once. The last tests cover a program without a host and the
 * options that views pass in.
 */
#include "core/widgets/app_snackbar.h"
#include "core/widgets/app_snackbar_qml.h"
#include "platform/testing/test_wait.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The toast host (a view in the running program) and the card views, played by the test.
class SnackbarQueueTest : public ::testing::Test
{
protected:
    void SetUp() override { AppSnackbar::instance().attachHost(&host); }
    // Dismisses without an outgoing animation, so the toast is gone at once and can't reach the
    // next test through the shared instance. The host is detached afterwards, which the test
    // without a host relies on.
    void TearDown() override
    {
        if (auto *current = AppSnackbar::instance().current())
            current->dismiss(false);
        AppSnackbar::instance().detachHost(&host);
    }

    // Shows a toast and attaches a card as the view would. The card matters: with one, a dismissal
    // can play out; without one, the toast is removed directly. Returns null if nothing is shown.
    static AppSnackbarController *showWithCard(const QString &message,
                                               const AppSnackbarOptions &options = {})
    {
        AppSnackbar::show(message, AppSnackbarType::info, options);
        AppSnackbarController *controller = AppSnackbar::instance().current();
        if (controller)
            controller->attachCard();
        return controller;
    }

    QObject host;
};

// A Qt message handler is a plain function and can't carry state, so the lines are collected in a
// global list.
QStringList g_snackbarLog;
void recordSnackbarLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_snackbarLog << message;
}
} // namespace

TEST(AppSnackbarWords, TypeIsDetectedFromTitleAndMessage)
{
    // Title and message are both searched, ignoring case. Error words are decisive even when a
    // success word is present, and text with neither kind gives info.
    const struct
    {
        const char *title;
        const char *message;
        AppSnackbarType type;
    } cases[] = {
        {"", "Product saved", AppSnackbarType::success},
        {"", "Invalid phone number", AppSnackbarType::error},
        {"", "Order SUCCESSFUL", AppSnackbarType::success},
        {"", "Syncing your shop", AppSnackbarType::info},
        {"Upload failed", "Product saved", AppSnackbarType::error}, // error words win
        {"", "Saved, but access denied", AppSnackbarType::error},
        {"Welcome", "", AppSnackbarType::success},
        {"", "Stock is running low", AppSnackbarType::info}, // warning is never guessed
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AppSnackbar::detectType(QString::fromUtf8(c.title), QString::fromUtf8(c.message)),
                  c.type)
            << c.title << " / " << c.message;
    }
}

TEST(AppSnackbarWords, IconFollowsMessageWordsBeforeType)
{
    // The words are looked at before the type: "Please verify your number" gets verified_user
    // although its type is error. The type decides only when no such word is found, as for
    // "Saved".
    const struct
    {
        const char *message;
        AppSnackbarType type;
        const char *icon;
    } cases[] = {
        {"OTP sent to your phone", AppSnackbarType::success, "verified_user"},
        {"Please verify your number", AppSnackbarType::error, "verified_user"},
        {"Login successful", AppSnackbarType::success, "login"},
        {"Welcome back", AppSnackbarType::info, "login"},
        {"Saved", AppSnackbarType::success, "check_circle"},
        {"Could not save", AppSnackbarType::error, "error"},
        {"Low stock", AppSnackbarType::warning, "warning"},
        {"Syncing", AppSnackbarType::info, "info"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AppSnackbar::iconFor(QString::fromUtf8(c.message), c.type),
                  QString::fromUtf8(c.icon))
            << c.message;
    }
}

TEST_F(SnackbarQueueTest, ANewToastRemovesTheCurrentOneAtOnce)
{
    AppSnackbarController *first = showWithCard(QStringLiteral("first"));
    ASSERT_NE(first, nullptr);
    // The spies have to be in place before the second toast is shown, because the first one
    // finishes during that call.
    QSignalSpy firstFinished(first, &AppSnackbarController::finished);
    QSignalSpy firstPlayingOut(first, &AppSnackbarController::playingOutChanged);

    AppSnackbarController *second = showWithCard(QStringLiteral("second"));

    EXPECT_EQ(firstFinished.count(), 1);
    EXPECT_EQ(firstPlayingOut.count(), 0); // gone without an outgoing animation
    EXPECT_EQ(AppSnackbar::instance().current(), second);
    EXPECT_EQ(second->message(), u"second");
    EXPECT_FALSE(second->isDone());
}

TEST_F(SnackbarQueueTest, ItsTimeUpPlaysTheCardOutAndRemovesItOnce)
{
    // A short duration keeps the test quick; the time runs out by itself and nothing here
    // dismisses the toast before the wait ends.
    AppSnackbarController *toast = showWithCard(QStringLiteral("Saved"), {.durationMs = 30});
    QSignalSpy finished(toast, &AppSnackbarController::finished);

    ASSERT_TRUE(TestWait::until([toast] { return toast->playingOut(); }));
    EXPECT_EQ(AppSnackbar::instance().current(), toast); // still shown while it plays out

    // Dismissals and end reports can arrive more than once, say from a tap and the timer together,
    // yet finished may be signalled only once. The controller is still called after it has
    // finished, so it must not be deleted inside that signal.
    toast->dismiss(true);
    toast->dismiss(false);
    toast->playOutFinished();
    toast->playOutFinished();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(AppSnackbar::instance().current(), nullptr);
}

TEST_F(SnackbarQueueTest, WithoutACardATimedOutToastIsRemovedAtOnce)
{
    // Shown directly and not through showWithCard, so there is no card to play out and the end of
    // the time removes the toast.
    AppSnackbar::show(QStringLiteral("no card"), AppSnackbarType::info, {.durationMs = 20});
    AppSnackbarController *toast = AppSnackbar::instance().current();
    ASSERT_NE(toast, nullptr);
    QSignalSpy finished(toast, &AppSnackbarController::finished);
    ASSERT_TRUE(TestWait::forSignals(finished));
    EXPECT_EQ(AppSnackbar::instance().current(), nullptr);
}

TEST_F(SnackbarQueueTest, ACardThatLeavesOrStallsWhilePlayingOutEndsTheToast)
{
    AppSnackbarController *leaving = showWithCard(QStringLiteral("leaving"));
    QSignalSpy leavingFinished(leaving, &AppSnackbarController::finished);
    leaving->dismiss(true);
    ASSERT_TRUE(leaving->playingOut());
    // The view has gone and can no longer report the end of its animation, so detaching counts as
    // that end.
    leaving->detachCard();
    EXPECT_EQ(leavingFinished.count(), 1);

    AppSnackbarController *stalled = showWithCard(QStringLiteral("stalled"));
    QSignalSpy stalledFinished(stalled, &AppSnackbarController::finished);
    // Here the card stays attached but never calls playOutFinished. The controller has to end the
    // toast on its own, or it would remain the current one.
    stalled->dismiss(true);
    EXPECT_TRUE(
        TestWait::forSignals(stalledFinished)); // the card never reported the end of its play-out
    EXPECT_EQ(AppSnackbar::instance().current(), nullptr);
}

TEST_F(SnackbarQueueTest, ShortcutsCarryTheirTimingAndMotion)
{
    AppSnackbar::error(QStringLiteral("Failed"));
    AppSnackbarController *error = AppSnackbar::instance().current();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->type(), AppSnackbarType::error);
    EXPECT_EQ(error->durationMs(), 4000);
    EXPECT_EQ(error->incomingName(), u"slideHorizontal");
    EXPECT_EQ(error->outgoingName(), u"slideHorizontal");

    // Replaces the error toast, so the error pointer is not used from here on.
    AppSnackbar::success(QStringLiteral("Done"), QStringLiteral("Order"));
    AppSnackbarController *success = AppSnackbar::instance().current();
    EXPECT_EQ(success->durationMs(), 3000);
    EXPECT_EQ(success->title(), u"Order");
    EXPECT_EQ(success->incomingName(), u"bounce");
    EXPECT_EQ(success->outgoingName(), u"fade");

    // The automatic type is resolved when the toast is shown: "saved" is a success word, so the
    // controller already reports success.
    AppSnackbar::show(QStringLiteral("Profile saved"), AppSnackbarType::automatic);
    EXPECT_EQ(AppSnackbar::instance().current()->typeName(), u"success");
}

TEST(AppSnackbarWithoutHost, ShowsNothingAndToastOnlyWritesTheDebugLine)
{
    // The instance is shared with the fixture's tests, so this first makes sure that none of them
    // left a host attached.
    ASSERT_FALSE(AppSnackbar::instance().hasHost());
    g_snackbarLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&recordSnackbarLog);

    AppSnackbar::show(QStringLiteral("silent"), AppSnackbarType::info);
    toast(QStringLiteral("Session expired"), AppSnackbarType::error);

    // The earlier handler is put back before the checks, so that a failing ASSERT can't leave the
    // recorder installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(AppSnackbar::instance().current(), nullptr);
    // Two calls but one line: show() is silent without a host, while toast() still writes its
    // message.
    ASSERT_EQ(g_snackbarLog.size(), 1);
    EXPECT_TRUE(g_snackbarLog.first().endsWith(u"Toast: Session expired"));
}

TEST(AppSnackbarQml, OptionsFromViewsOverrideOnlyWhatTheyName)
{
    const AppSnackbarOptions defaults;
    // An empty map must give the same values as default-constructed options.
    const AppSnackbarOptions none = AppSnackbarQml::optionsFrom({});
    EXPECT_EQ(none.durationMs, defaults.durationMs);
    EXPECT_EQ(none.incoming, defaults.incoming);
    EXPECT_EQ(none.position, AppSnackbarPosition::bottom);

    const AppSnackbarOptions given =
        AppSnackbarQml::optionsFrom({{QStringLiteral("title"), QStringLiteral("Heads up")},
                                     {QStringLiteral("duration"), 5000},
                                     {QStringLiteral("incoming"), QStringLiteral("flip3D")},
                                     {QStringLiteral("outgoing"), QStringLiteral("sideways")},
                                     {QStringLiteral("position"), QStringLiteral("top")}});
    EXPECT_EQ(given.title, u"Heads up");
    EXPECT_EQ(given.durationMs, 5000);
    EXPECT_EQ(given.incoming, AppSnackbarAnimation::flip3D);
    EXPECT_EQ(given.outgoing, defaults.outgoing); // unknown name: default kept
    EXPECT_EQ(given.position, AppSnackbarPosition::top);

    // A negative duration is ignored like an unknown name, and the default stays.
    EXPECT_EQ(AppSnackbarQml::optionsFrom({{QStringLiteral("duration"), -1}}).durationMs,
              defaults.durationMs);
}
