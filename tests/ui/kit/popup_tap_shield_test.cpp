// A tap inside an open popup that lies over a page's TapHandler button: only the popup takes it
// once the root view's PopupTapShield is in place, modal or not, whatever the popup's control.
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct PopupTapCase
{
    const char *name;
    const char *popupContent;
    bool modal;
    bool shielded;
    int pageTaps;
};

// Test listings name the case by this instead of its bytes.
void PrintTo(const PopupTapCase &c, std::ostream *os)
{
    *os << c.name;
}

const char *const tapRow = "Item { TapHandler { onTapped: win.popupTaps++ } }";
const char *const appButton = "AppButton { text: 'Save'; onClicked: win.popupTaps++ }";

// Without the shield a TapHandler in the popup leaves the press to the page's button too.
const PopupTapCase popupTapCases[] = {
    {"TapRowModalUnshielded", tapRow, true, false, 1}, {"TapRowModal", tapRow, true, true, 0},
    {"TapRowModeless", tapRow, false, true, 0},        {"ButtonModal", appButton, true, true, 0},
    {"ButtonModeless", appButton, false, true, 0},
};

class PopupTapShieldTest : public ::testing::TestWithParam<PopupTapCase>
{
};
} // namespace

TEST_P(PopupTapShieldTest, OnlyThePopupTakesATapInsideIt)
{
    const PopupTapCase &c = GetParam();
    const QString source = QStringLiteral(R"(
import QtQuick
import QtQuick.Controls.Basic
import app
Window {
    id: win
    property int pageTaps: 0
    property int popupTaps: 0
    readonly property bool popupOpen: popup.opened
    width: 300; height: 300; visible: true
    Rectangle {
        x: 50; y: 50; width: 100; height: 100
        TapHandler { onTapped: win.pageTaps++ }
    }
    Loader { active: %1; sourceComponent: PopupTapShield {} }
    Popup {
        id: popup
        x: 20; y: 20; width: 200; height: 200
        modal: %2
        closePolicy: Popup.NoAutoClose
        contentItem: %3
    }
    Component.onCompleted: popup.open()
}
)")
                               .arg(c.shielded ? u"true" : u"false", c.modal ? u"true" : u"false",
                                    QString::fromUtf8(c.popupContent));
    QmlTestEngine qml;
    auto *window = qobject_cast<QQuickWindow *>(qml.load(source.toUtf8()));
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, TestWait::budgetMs()));
    ASSERT_TRUE(TestWait::until([&] { return window->property("popupOpen").toBool(); }));

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 100));

    ASSERT_TRUE(TestWait::until([&] { return window->property("popupTaps").toInt() == 1; }));
    // A tap on the page lands with the same release, before the popup's count is read.
    EXPECT_EQ(window->property("pageTaps").toInt(), c.pageTaps);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(PopupOverTapButton, PopupTapShieldTest, ::testing::ValuesIn(popupTapCases),
                         [](const auto &info) { return std::string(info.param.name); });
