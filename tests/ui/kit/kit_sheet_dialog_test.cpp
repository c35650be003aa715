// The kit's sheet, dialog and icon button as a screen uses them: a sheet stays on the window's
// bottom edge while its content grows, an open dialog is found by its name and only its confirm
// button confirms, Tab reaches an icon button that Space then runs, and a sheet made on its first
// opening keeps what was typed in it.
#include "kit_scene.h"
#include "platform/testing/test_wait.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(KitBottomSheet, StaysOnTheBottomEdgeWhileItsContentGrows)
{
    KitScene scene(QStringLiteral(R"(
        BottomSheet {
            id: sheet
            title: 'Stock'
            Rectangle { objectName: 'body'; width: parent.width; height: 120 }
            Component.onCompleted: sheet.open()
        }
    )"),
                   400, 800);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    ASSERT_TRUE(scene.waitShown(QStringLiteral("body")));
    QQuickItem *body = scene.find(QStringLiteral("body"));
    const auto bottomGap = [&] {
        return scene.window()->height() - body->mapToScene(QPointF(0, body->height())).y();
    };
    // The sheet's lower padding lies between its content and the window's edge.
    ASSERT_TRUE(TestWait::until([&] { return qFuzzyCompare(bottomGap(), 20.0); })) << bottomGap();

    body->setHeight(300);
    EXPECT_TRUE(TestWait::until([&] { return qFuzzyCompare(bottomGap(), 20.0); })) << bottomGap();
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

namespace {
struct DialogAnswerCase
{
    const char *button;
    int confirmed;
    int declined;
};

// Test listings name the case by this instead of its bytes.
void PrintTo(const DialogAnswerCase &c, std::ostream *os)
{
    *os << c.button;
}

const DialogAnswerCase dialogAnswerCases[] = {
    {"askConfirm", 1, 0},
    {"askDecline", 0, 1},
};

class KitConfirmDialog : public ::testing::TestWithParam<DialogAnswerCase>
{
};
} // namespace

TEST_P(KitConfirmDialog, OnlyTheConfirmButtonConfirmsAndEitherCloses)
{
    KitScene scene(QStringLiteral(R"(
        id: win
        property int confirmed: 0
        property int declined: 0
        readonly property bool dialogOpen: dialog.opened
        ConfirmDialog {
            id: dialog
            namePrefix: 'ask'
            title: 'Clear the cart?'
            message: 'Every line goes.'
            declineText: 'Cancel'
            confirmText: 'Clear'
            onConfirmed: win.confirmed++
            onDeclined: win.declined++
            Component.onCompleted: dialog.open()
        }
    )"));
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    ASSERT_TRUE(TestWait::until([&] { return scene.window()->property("dialogOpen").toBool(); }));
    // A view finds the open dialog by its name.
    EXPECT_TRUE(scene.waitShown(QStringLiteral("ask")));

    scene.click(QString::fromLatin1(GetParam().button));
    EXPECT_TRUE(TestWait::until([&] { return !scene.window()->property("dialogOpen").toBool(); }));
    EXPECT_EQ(scene.shown(QStringLiteral("ask")), nullptr);
    EXPECT_EQ(scene.window()->property("confirmed").toInt(), GetParam().confirmed);
    EXPECT_EQ(scene.window()->property("declined").toInt(), GetParam().declined);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kit, KitConfirmDialog, ::testing::ValuesIn(dialogAnswerCases),
                         [](const auto &info) { return std::string(info.param.button); });

TEST(KitIconButton, TabReachesItAndSpaceRunsIt)
{
    KitScene scene(QStringLiteral(R"(
        id: win
        property int runs: 0
        Row {
            IconButton { objectName: 'first'; iconName: 'search'; focus: true }
            IconButton { objectName: 'second'; iconName: 'close'; onClicked: win.runs++ }
        }
    )"));
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    QQuickItem *first = scene.find(QStringLiteral("first"));
    QQuickItem *second = scene.find(QStringLiteral("second"));
    ASSERT_TRUE(first && second);
    first->forceActiveFocus(Qt::TabFocusReason);

    QTest::keyClick(scene.window(), Qt::Key_Tab);
    ASSERT_TRUE(TestWait::until([&] { return second->hasActiveFocus(); }));
    QTest::keyClick(scene.window(), Qt::Key_Space);
    EXPECT_TRUE(TestWait::until([&] { return scene.window()->property("runs").toInt() == 1; }));
}

// A page's sheet held by SheetOnDemand is not made with the page; its first opening makes it,
// and a later opening shows the same sheet with what was typed in it.
TEST(KitSheetOnDemand, MakesItsSheetWhenFirstOpenedAndKeepsWhatWasTyped)
{
    KitScene scene(QStringLiteral(R"(
        SheetOnDemand {
            objectName: 'holder'
            BottomSheet {
                title: 'Note'
                TextInput { objectName: 'note'; width: parent.width; height: 40 }
            }
        }
    )"),
                   400, 800);
    QQuickItem *holder = scene.find(QStringLiteral("holder"));
    ASSERT_NE(holder, nullptr) << scene.warnings().toStdString();
    EXPECT_TRUE(scene.findAll(QStringLiteral("note")).isEmpty()) << "made with the page";

    ASSERT_TRUE(QMetaObject::invokeMethod(holder, "open"));
    scene.typeInto(QStringLiteral("note"), QStringLiteral("paid by upi"));
    QObject *sheet = holder->property("made").value<QObject *>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(sheet, "close"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("note")));

    ASSERT_TRUE(QMetaObject::invokeMethod(holder, "open"));
    EXPECT_TRUE(scene.waitText(QStringLiteral("note"), QStringLiteral("paid by upi")));
    EXPECT_EQ(holder->property("made").value<QObject *>(), sheet);
    EXPECT_EQ(scene.findAll(QStringLiteral("note")).size(), 1);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}
