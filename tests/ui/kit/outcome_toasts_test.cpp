// The toasts views raise from a holder's outcome: ActionToasts for an action's status and
// errorMessage, ListPage for a paged list's failure over the rows it still shows; and a view's
// own notices, through ActionToasts's notice() and SearchableDropdown's emptyNotice.
#include "core/widgets/app_snackbar.h"
#include "kit_scene.h"
#include "platform/state/action_status.h"
#include "platform/state/list_body.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// The holder a view binds to: a status, its error text and a paged list's figures.
const char *const sceneBody = R"(
    ToastOverlay { anchors.fill: parent }
    Item {
        id: holder

        objectName: "holder"
        property int status: ActionStatus.Initial
        property string errorMessage
        property int body: ListBody.Rows
        property int failuresOverRows: 0
        property int refusals: 0
        property bool shown: true
        property string successType: "success"
        property string successTitle
        property int successesHandled: 0

        Loader {
            active: holder.shown
            sourceComponent: Component {
                ActionToasts {
                    status: holder.status
                    errorMessage: holder.errorMessage
                    successText: "Customer added"
                    successType: holder.successType
                    successOptions: holder.successTitle !== "" ? {
                        "title": holder.successTitle,
                        "position": "top"
                    } : ({})
                    refusals: holder.refusals
                    onSucceeded: ++holder.successesHandled
                }
            }
        }
        ListPage {
            width: 200
            body: holder.body
            errorMessage: holder.errorMessage
            failuresOverRows: holder.failuresOverRows
        }
        ActionToasts {
            objectName: "refusedNotice"
            status: ActionStatus.Failure
            failureType: "info"
        }
        ActionToasts {
            objectName: "doneNotice"
            status: ActionStatus.Success
        }
        SearchableDropdown {
            objectName: "emptyPlaces"
            y: 100
            width: 200
            label: "State"
            emptyNotice: "No State available, you need to refresh the page."
        }
        SearchableDropdown {
            objectName: "silentPlaces"
            y: 200
            width: 200
            label: "City"
        }
    }
)";

class OutcomeToastsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
        holder = scene.find(QStringLiteral("holder"));
        ASSERT_NE(holder, nullptr);
        QObject::connect(&AppSnackbar::instance(), &AppSnackbar::currentChanged, holder, [this] {
            if (const AppSnackbarController *current = AppSnackbar::instance().current()) {
                told.append(current->typeName() + QStringLiteral(": ") + current->message());
                shownTitle = current->title();
                shownPosition = current->positionName();
            }
        });
    }
    void TearDown() override
    {
        if (auto *current = AppSnackbar::instance().current())
            current->dismiss(false);
        EXPECT_EQ(scene.qmlWarnings(), QString());
    }

    // The holder's properties change in this order, as one notification of a holder would.
    void set(std::initializer_list<std::pair<const char *, QVariant>> changes)
    {
        for (const auto &[name, value] : changes)
            holder->setProperty(name, value);
    }
    // The toasts told once the event loop has run the deferred ones; none more arrive after.
    QStringList toldAfterSettling()
    {
        const qsizetype before = told.size();
        TestWait::until([&] { return told.size() > before; });
        QCoreApplication::processEvents();
        return told;
    }

    KitScene scene{QString::fromUtf8(sceneBody), 480, 360};
    QQuickItem *holder = nullptr;
    QStringList told;
    QString shownTitle;    // of the last toast
    QString shownPosition; // of the last toast
};
} // namespace

TEST_F(OutcomeToastsTest, EachMoveToFailureOrSuccessIsToldOnceWithTheNewText)
{
    // The failure's text is told whichever of the two properties follows the holder first.
    set({{"status", ActionStatus::Loading}});
    set({{"status", ActionStatus::Failure}, {"errorMessage", QStringLiteral("Phone taken")}});
    EXPECT_EQ(toldAfterSettling(), QStringList{QStringLiteral("error: Phone taken")});

    set({{"status", ActionStatus::Loading}, {"errorMessage", QString()}});
    set({{"errorMessage", QStringLiteral("Service unavailable")},
         {"status", ActionStatus::Failure}});
    EXPECT_EQ(toldAfterSettling().size(), 2);
    EXPECT_EQ(told.last(), u"error: Service unavailable");

    // Another failure's text while the holder stays failed (a check before any call) is told.
    set({{"errorMessage", QStringLiteral("Enter a valid email")}});
    EXPECT_EQ(toldAfterSettling().size(), 3);
    EXPECT_EQ(told.last(), u"error: Enter a valid email");

    // The success is told once, and going back to Initial tells nothing.
    set({{"status", ActionStatus::Loading}, {"errorMessage", QString()}});
    set({{"status", ActionStatus::Success}});
    EXPECT_EQ(toldAfterSettling().size(), 4);
    EXPECT_EQ(told.last(), u"success: Customer added");
    set({{"status", ActionStatus::Initial}});
    QCoreApplication::processEvents();
    EXPECT_EQ(told.size(), 4);
}

TEST_F(OutcomeToastsTest, AViewClosedOnSuccessStillTellsIt)
{
    set({{"status", ActionStatus::Loading}});
    // The page pops in the same turn as the success arrives.
    set({{"status", ActionStatus::Success}});
    holder->setProperty("shown", false);
    ASSERT_TRUE(TestWait::until([&] { return !told.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(told, QStringList{QStringLiteral("success: Customer added")});
}

TEST_F(OutcomeToastsTest, AListTellsEachFailureOverItsRowsOnce)
{
    set({{"errorMessage", QStringLiteral("Connection lost")}, {"failuresOverRows", 1}});
    EXPECT_EQ(told, QStringList{QStringLiteral("error: Connection lost")});
    // A new holder state with the same failure count tells nothing more.
    set({{"body", ListBody::Rows}, {"errorMessage", QStringLiteral("Connection lost")}});
    EXPECT_EQ(told.size(), 1);
    set({{"failuresOverRows", 2}});
    EXPECT_EQ(told.size(), 2);
}

TEST_F(OutcomeToastsTest, TheSameRefusalTwiceIsToldTwice)
{
    set({{"status", ActionStatus::Failure},
         {"errorMessage", QStringLiteral("Cannot transfer more than current stock")},
         {"refusals", 1}});
    EXPECT_EQ(toldAfterSettling(),
              QStringList{QStringLiteral("error: Cannot transfer more than current stock")});
    set({{"refusals", 2}});
    EXPECT_EQ(toldAfterSettling().size(), 2);
    EXPECT_EQ(told.last(), u"error: Cannot transfer more than current stock");
}

TEST_F(OutcomeToastsTest, ASuccessIsToldWithItsTypeAndOptions)
{
    struct Case
    {
        const char *type;
        const char *title;
        const char *toldAs;
        const char *position;
    };
    const Case cases[] = {
        {"success", "", "success: Customer added", "bottom"},
        {"success", "Done", "success: Customer added", "top"},
        {"info", "", "info: Customer added", "bottom"},
        {"info", "Sent", "info: Customer added", "top"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.title);
        set({{"status", ActionStatus::Loading},
             {"successType", QString::fromUtf8(c.type)},
             {"successTitle", QString::fromUtf8(c.title)}});
        set({{"status", ActionStatus::Success}});
        ASSERT_EQ(toldAfterSettling().last(), QString::fromUtf8(c.toldAs));
        EXPECT_EQ(shownTitle, QString::fromUtf8(c.title));
        EXPECT_EQ(shownPosition, QString::fromUtf8(c.position));
    }
}

TEST_F(OutcomeToastsTest, WhatTheViewDoesOnASuccessRunsOncePerSuccess)
{
    const auto handled = [&] { return holder->property("successesHandled").toInt(); };
    set({{"status", ActionStatus::Loading}});
    set({{"status", ActionStatus::Success}});
    ASSERT_TRUE(TestWait::until([&] { return handled() == 1; }));

    // The holder's later notifications while it stays successful run nothing more.
    set({{"errorMessage", QStringLiteral("stale")}, {"body", ListBody::Empty}});
    ASSERT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(handled(), 1);

    // A failure runs nothing; the next success runs it again.
    set({{"status", ActionStatus::Loading}});
    set({{"status", ActionStatus::Failure}, {"errorMessage", QStringLiteral("Phone taken")}});
    ASSERT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(handled(), 1);
    set({{"status", ActionStatus::Loading}, {"errorMessage", QString()}});
    set({{"status", ActionStatus::Success}});
    ASSERT_TRUE(TestWait::until([&] { return handled() == 2; }));
}

TEST_F(OutcomeToastsTest, AViewsOwnNoticeIsToldOnEachCallAsItsStatusOutcome)
{
    QObject *refused = holder->findChild<QObject *>(QStringLiteral("refusedNotice"));
    QObject *done = holder->findChild<QObject *>(QStringLiteral("doneNotice"));
    ASSERT_NE(refused, nullptr);
    ASSERT_NE(done, nullptr);
    const auto notice = [](QObject *toasts, const QString &text) {
        ASSERT_TRUE(QMetaObject::invokeMethod(toasts, "notice", Q_ARG(QString, text)));
    };

    // Nothing is told until the view asks, however the notices were set up.
    ASSERT_TRUE(TestWait::settleQueued());
    EXPECT_TRUE(told.isEmpty());

    // The same notice twice is told twice, as the fixed status's outcome with its type.
    notice(refused, QStringLiteral("This is not available"));
    EXPECT_EQ(toldAfterSettling(), QStringList{QStringLiteral("info: This is not available")});
    notice(refused, QStringLiteral("This is not available"));
    EXPECT_EQ(toldAfterSettling().size(), 2);
    EXPECT_EQ(told.last(), u"info: This is not available");

    notice(done, QStringLiteral("Item added to order"));
    EXPECT_EQ(toldAfterSettling().size(), 3);
    EXPECT_EQ(told.last(), u"success: Item added to order");
    ASSERT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(told.size(), 3);
}

TEST_F(OutcomeToastsTest, AnEmptyDropDownTellsItsNoticeOnEachTapAndOnlyWhenItHasOne)
{
    // A click runs the events that tell the toast, so the count is waited for, not a new one.
    const auto toldCount = [&](qsizetype count) {
        return TestWait::until([&] { return told.size() >= count; }) &&
               TestWait::settleQueued() && told.size() == count;
    };
    scene.click(QStringLiteral("emptyPlacesBox"));
    ASSERT_TRUE(toldCount(1));
    EXPECT_EQ(told.last(), u"error: No State available, you need to refresh the page.");
    scene.click(QStringLiteral("emptyPlacesBox"));
    ASSERT_TRUE(toldCount(2));

    scene.click(QStringLiteral("silentPlacesBox"));
    ASSERT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(told.size(), 2);
}
