/*
 * Drives the process-wide AppSnackbar and looks at the card that a ToastOverlay in a small QML
 * scene draws for it: placement, title and line limits, replacement, closing by hand or by time,
 * and stacking over an open popup. Tests raise a toast from C++, let the event loop run, then find
 * the card by object name and read its properties. As the current toast belongs to a shared
 * instance and not to a scene, a test has to end with it gone, either by its own waiting or
 * through the fixture's teardown.
 */
#include "core/widgets/app_snackbar.h"
#include "kit_scene.h"
#include "platform/state/action_status.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class ToastOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
        // Checked up front, so that an overlay which did not become the host fails here and not
        // later as a missing card.
        ASSERT_TRUE(AppSnackbar::instance().hasHost());
    }
    void TearDown() override
    {
        // The instance outlives the scene, so a toast left by one test would still be current when
        // the next one starts.
        if (auto *current = AppSnackbar::instance().current())
            current->dismiss(false);
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
    }

    QQuickItem *card() const
    {
        // Pending events run first, so a card whose creation or layout was queued by the last show
        // is found in its new state.
        QCoreApplication::processEvents();
        return scene.find(QStringLiteral("toastCard"));
    }
    // Where the card rests in the window, apart from the animation that moves it in.
    static QPointF placeOf(const QQuickItem *card)
    {
        // Mapping the card's position through its parent leaves out transforms set on the card
        // itself; mapping the card's own origin would include them and give a moving value during
        // the animation.
        return card->parentItem()->mapToScene(card->position());
    }
    QQuickItem *part(const char *name) const
    {
        // Null when no card is on screen. Callers use the result unchecked, so they assert card()
        // first.
        QQuickItem *shown = card();
        return shown ? shown->findChild<QQuickItem *>(QString::fromUtf8(name)) : nullptr;
    }

    // The size fixes the expected places: a card centred in 600 has its middle at 300, and a
    // bottom edge 16 above 400 lies at 384.
    KitScene scene{QStringLiteral("ToastOverlay { anchors.fill: parent }"), 600, 400};
};
} // namespace

TEST_F(ToastOverlayTest, CodeWithoutAViewShowsAToastOnTheOverlay)
{
    toast(QStringLiteral("Session expired"), AppSnackbarType::error);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(part("toastMessage")->property("text").toString(), u"Session expired");
    EXPECT_EQ(card()->property("type").toString(), u"error");
    // Placed at the bottom, centred, 16 above the edge.
    const QPointF placed = placeOf(card());
    EXPECT_NEAR(placed.y() + card()->implicitHeight(), 400 - 16, 0.5);
    EXPECT_NEAR(placed.x() + card()->width() / 2, 300, 0.5);
}

TEST_F(ToastOverlayTest, ABlankTitleHasNoLineAndLongMessagesStopAtThreeLines)
{
    AppSnackbar::show(QStringLiteral("line one\nline two\nline three\nline four\nline five"),
                      AppSnackbarType::info, {.title = QStringLiteral("   ")});
    ASSERT_NE(card(), nullptr);
    EXPECT_FALSE(part("toastTitle")->isVisible());
    QQuickItem *message = part("toastMessage");
    EXPECT_EQ(message->property("lineCount").toInt(), 3);
    EXPECT_TRUE(message->property("truncated").toBool());

    // This show brings a new card, so the title is looked up again; the message pointer taken
    // above belongs to the earlier card and must not be used from here on.
    AppSnackbar::show(QStringLiteral("Saved"), AppSnackbarType::success,
                      {.title = QStringLiteral("Product")});
    EXPECT_TRUE(part("toastTitle")->isVisible());
}

TEST_F(ToastOverlayTest, ANewToastReplacesTheCardAtOnce)
{
    AppSnackbar::show(QStringLiteral("first"), AppSnackbarType::info);
    // A guarded pointer, since the test goes on to watch this card being destroyed; a plain one
    // would dangle and could not show it.
    QPointer<QQuickItem> first = card();
    ASSERT_NE(first, nullptr);

    AppSnackbar::show(QStringLiteral("second"), AppSnackbarType::info);
    QQuickItem *second = card();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(part("toastMessage")->property("text").toString(), u"second");
    // Not played out: the old card goes with the next deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(scene.findAll(QStringLiteral("toastCard")).size(), 1);
}

TEST_F(ToastOverlayTest, CloseStopsTheProgressAndPlaysTheCardOut)
{
    // Fading in, so the close button is already in place while the card comes in.
    AppSnackbar::show(QStringLiteral("Closing soon"), AppSnackbarType::info,
                      {.durationMs = 3000, .incoming = AppSnackbarAnimation::fade});
    ASSERT_NE(card(), nullptr);
    // Proves the click below lands while the card is still coming in; with the fade already over,
    // the test would no longer cover that moment.
    ASSERT_LT(card()->property("incomingValue").toDouble(), 1.0);
    QPointer<QQuickItem> shown = card();
    AppSnackbarController *controller = AppSnackbar::instance().current();

    scene.click(part("toastClose"));
    EXPECT_TRUE(controller->playingOut());
    // Read only after the play-out has begun, so an equal value after the quiet window means the
    // countdown stands still, although most of the 3000 ms had not yet passed.
    const double remaining = shown->property("remaining").toDouble();
    TestWait::quietWindow();
    EXPECT_EQ(shown->property("remaining").toDouble(), remaining);

    EXPECT_TRUE(TestWait::until([&shown] { return shown.isNull(); }));
    EXPECT_EQ(AppSnackbar::instance().current(), nullptr);
}

TEST_F(ToastOverlayTest, AToastLeavesByItselfAfterItsTimeAndThePlayOut)
{
    AppSnackbar::show(QStringLiteral("Quick"), AppSnackbarType::info, {.durationMs = 200});
    // Guarded because the toast ends by itself while the test waits. Should the controller go
    // before playingOut is seen, the condition below stays false and the wait fails without
    // touching a deleted object.
    QPointer<AppSnackbarController> controller = AppSnackbar::instance().current();
    QPointer<QQuickItem> shown = card();
    ASSERT_NE(shown, nullptr);

    ASSERT_TRUE(TestWait::until([&controller] { return controller && controller->playingOut(); }));
    EXPECT_FALSE(shown.isNull()); // still on screen while it plays out
    ASSERT_TRUE(TestWait::until([&shown] { return shown.isNull(); }));
    EXPECT_EQ(AppSnackbar::instance().current(), nullptr);
}

TEST_F(ToastOverlayTest, TopToastsSitBelowTheTopEdge)
{
    AppSnackbar::show(QStringLiteral("Up here"), AppSnackbarType::warning,
                      {.position = AppSnackbarPosition::top});
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(placeOf(card()).y(), 12);
}

namespace {
// One kind of popup to lay under the toast. The type is pasted into the scene's QML as the
// element's name and also ends the test's name, so it has to be valid in both.
struct PopupCase
{
    const char *type;
};

// gtest finds this by argument-dependent lookup, so it has to stay in PopupCase's namespace.
void PrintTo(const PopupCase &c, std::ostream *os)
{
    *os << c.type;
}

class ToastOverAPopup : public ::testing::TestWithParam<PopupCase>
{
};
} // namespace

// A sheet or a dialog that tells its own failed save: the toast shows over it while it stays
// open, and a press on the toast's close button closes the toast, not the popup.
TEST_P(ToastOverAPopup, ItsFailedSaveIsDrawnAboveItAndTheToastTakesItsPresses)
{
    // The status starts at Initial, so opening the popup raises no toast and the failure can be
    // set once the popup is up. The body takes 600 of the window's 640 in height to reach under a
    // toast at the bottom, which the contains check below confirms.
    KitScene scene(QStringLiteral(R"(
        ToastOverlay { anchors.fill: parent }
        %1 {
            id: popup
            objectName: 'failingPopup'
            property int status: ActionStatus.Initial
            ActionToasts {
                status: popup.status
                errorMessage: 'The entry could not be saved'
            }
            Rectangle { objectName: 'popupBody'; width: 360; height: 600; color: Theme.card; focus: true }
            Component.onCompleted: popup.open()
        }
    )")
                       .arg(QString::fromLatin1(GetParam().type)),
                   480, 640);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    auto *popup = scene.window()->findChild<QObject *>(QStringLiteral("failingPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TestWait::until([popup] { return popup->property("opened").toBool(); }));

    QQuickItem *body = scene.find(QStringLiteral("popupBody"));
    // The body must hold the focus before the toast appears, or the later focus checks could not
    // tell whether the toast had taken it.
    ASSERT_TRUE(TestWait::until([body] { return body->hasActiveFocus(); }));
    popup->setProperty("status", ActionStatus::Failure);
    ASSERT_TRUE(TestWait::until([&] { return scene.shown(QStringLiteral("toastMessage")); }));
    QQuickItem *card = scene.shown(QStringLiteral("toastCard"));
    ASSERT_NE(card, nullptr);
    QQuickItem *message = scene.shown(QStringLiteral("toastMessage"));
    EXPECT_EQ(message->property("text").toString(), u"The entry could not be saved");
    // The card has come in (no animation moves it any more) over the popup's body.
    ASSERT_TRUE(TestWait::until([card] { return card->property("incomingValue").toReal() >= 1; }));
    const QPointF centre = message->mapToScene(QPointF(message->width() / 2, message->height() / 2));
    ASSERT_TRUE(body->mapRectToScene(body->boundingRect()).contains(centre))
        << "the popup does not lie under the toast";
    QQuickItem *top = scene.drawnAt(centre);
    ASSERT_NE(top, nullptr);
    // The topmost item at the message's centre may be the text or another child, so a descendant
    // of the card counts as well as the card.
    EXPECT_TRUE(top == card || card->isAncestorOf(top))
        << "drawn on top: " << top->metaObject()->className() << " "
        << top->objectName().toStdString();

    EXPECT_TRUE(body->hasActiveFocus()) << "the toast took the keys from the popup: "
                                        << scene.window()->activeFocusItem()->metaObject()->className();

    scene.click(scene.shown(QStringLiteral("toastClose")));
    // The toast has to be gone before the popup is checked, so that the last two expectations also
    // cover what its removal does to the popup and its focus.
    EXPECT_TRUE(TestWait::until([] { return AppSnackbar::instance().current() == nullptr; }));
    EXPECT_TRUE(popup->property("opened").toBool()) << "the press reached the popup";
    EXPECT_TRUE(body->hasActiveFocus()) << "the popup lost the keys once the toast went";
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

INSTANTIATE_TEST_SUITE_P(KitPopups, ToastOverAPopup,
                         ::testing::Values(PopupCase{"BottomSheet"}, PopupCase{"ConfirmDialog"}),
                         [](const auto &info) { return std::string(info.param.type); });
