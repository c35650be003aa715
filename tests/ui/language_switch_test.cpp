/*
 * Checks that texts already loaded change when the language does, without the view being loaded
 * again. Each test loads a QML probe in its own engine, reads the English texts, switches through
 * the fixture's cubit and reads the same objects again. The first probe asks for its texts in
 * several ways, the second through qsTr alone in a window. The change is polled for, not taken as
 * done when the cubit's call returns.
 */
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/localization/language_test_support.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"
#include "ui/view_warnings.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// A view that shows texts every way views do: qsTr with a written key and with a key held in a
// property, I18n.tr, I18n.trArgs and the language code itself.
const QByteArray languageProbe = R"(
import QtQuick
import app

Item {
    property string heldKey: "nav_reports"
    property string written: qsTr("nav_home")
    property string held: qsTr(heldKey)
    property string viaTr: I18n.tr(heldKey)
    property string unknown: I18n.tr("no_such_key")
    property string filled: I18n.trArgs("po_items_received_count", {received: "3", total: "5"})
    property string code: I18n.currentLanguageCode
    Text { objectName: "shown"; text: qsTr("select_language") }
}
)";

// A window whose texts come from qsTr alone: no I18n, so its engine is found through the window.
const QByteArray qsTrOnlyWindow = R"(
import QtQuick

Window {
    width: 200
    height: 100
    visible: true
    Text { objectName: "shown"; text: qsTr("nav_dashboard") }
}
)";
} // namespace

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class LanguageSwitchTest : public language_test_support::FollowedLanguageTest
{
};

TEST_F(LanguageSwitchTest, EveryTextOfAViewFollowsTheLanguage)
{
    QmlTestEngine qml;
    QObject *view = qml.load(languageProbe);
    ASSERT_NE(view, nullptr) << qml.warnings().join(u'\n').toStdString();
    auto *shown = view->findChild<QObject *>(QStringLiteral("shown"));
    ASSERT_NE(shown, nullptr);

    // Reads all seven texts anew on each call and compares them as one list, so a failure prints
    // them together. The order here fixes the order of the expected lists.
    const auto expectTexts = [&](const QStringList &expected) {
        const QStringList actual{
            view->property("written").toString(), view->property("held").toString(),
            view->property("viaTr").toString(),   view->property("unknown").toString(),
            view->property("filled").toString(),  view->property("code").toString(),
            shown->property("text").toString()};
        EXPECT_EQ(actual, expected);
    };
    expectTexts({QStringLiteral("Home"), QStringLiteral("Reports"), QStringLiteral("Reports"),
                 QStringLiteral("Something went wrong, please try again"),
                 QStringLiteral("3 of 5 items received"), QStringLiteral("en"),
                 QStringLiteral("Select Language")});

    m_cubit->setLanguage(QStringLiteral("hi"));
    // Only the code is polled; the other texts are read once right after, so they must have
    // changed by the time it reads hi.
    ASSERT_TRUE(
        TestWait::until([&] { return view->property("code").toString() == QStringLiteral("hi"); }));
    // Arguments are filled in by name: received 3 and total 5 give "3 of 5" in English, while the
    // Hindi text puts the total first.
    expectTexts({QStringLiteral("होम"), QStringLiteral("रिपोर्ट"), QStringLiteral("रिपोर्ट"),
                 QStringLiteral("कुछ गलत हो गया, कृपया पुनः प्रयास करें"),
                 QStringLiteral("5 में से 3 आइटम प्राप्त"), QStringLiteral("hi"),
                 QStringLiteral("भाषा चुनें")});

    // A new key after the switch shows that the bindings are still alive: both texts follow
    // heldKey, in Hindi, with no further language change.
    view->setProperty("heldKey", QStringLiteral("nav_finance"));
    EXPECT_EQ(view->property("held").toString(), QStringLiteral("वित्त"));
    EXPECT_EQ(view->property("viaTr").toString(), QStringLiteral("वित्त"));

    m_cubit->toggleLanguage();
    ASSERT_TRUE(
        TestWait::until([&] { return view->property("code").toString() == QStringLiteral("en"); }));
    EXPECT_EQ(view->property("written").toString(), QStringLiteral("Home"));
    EXPECT_EQ(shown->property("text").toString(), QStringLiteral("Select Language"));
    EXPECT_TRUE(viewWarnings(qml).isEmpty()) << viewWarnings(qml).join(u'\n').toStdString();
}

TEST_F(LanguageSwitchTest, AWindowShowingQsTrTextsAloneFollowsTheLanguageToo)
{
    QmlTestEngine qml;
    QObject *window = qml.load(qsTrOnlyWindow);
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    QObject *shown = window->findChild<QObject *>(QStringLiteral("shown"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("text").toString(), QStringLiteral("Dashboard"));

    m_cubit->setLanguage(QStringLiteral("hi"));
    // With no I18n property to watch, the text itself is polled.
    EXPECT_TRUE(TestWait::until(
        [&] { return shown->property("text").toString() == QStringLiteral("डैशबोर्ड"); }));
    EXPECT_TRUE(viewWarnings(qml).isEmpty()) << viewWarnings(qml).join(u'\n').toStdString();
}
