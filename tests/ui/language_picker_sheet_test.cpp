/*
 * Drives the language picker sheet in a shown window: the fixture opens it over a small host,
 * reads its rows by object name and taps them with mouse events. openSheet() has to succeed first,
 * since it provides the window, the sheet and the content that the other helpers work on. One test
 * switches the language and checks how the sheet presents it; the other taps a row and checks what
 * the cubit and the preferences hold afterwards.
 */
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/localization/language_test_support.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"
#include "ui/view_warnings.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A screen that opens the picker the way the profile screen does.
const QByteArray pickerHost = R"(
import QtQuick
import app

Window {
    property var sheet: null
    function openPicker() { sheet = I18n.showLanguagePicker(page) }

    width: 400
    height: 640
    visible: true
    Item { id: page; anchors.fill: parent }
}
)";

// Searches depth first through childItems(), the visual tree, because an item's QObject parent
// need not be its visual parent. The first match wins, and a null root gives null.
QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// The defaults stand for a row that was not found: weight 0 equals neither 500 nor 700, so the
// test fails on its expectations.
struct ShownOption
{
    QString name;
    int weight = 0;
    bool checked = false;
};
} // namespace

class LanguagePickerSheetTest : public language_test_support::FollowedLanguageTest
{
protected:
    void switchTo(const QString &code)
    {
        m_cubit->setLanguage(code);
        ASSERT_TRUE(TestWait::until([&] { return AppLanguage::currentCode() == code; }));
    }

    // Opens the sheet and waits until it is on screen; returns its content.
    QQuickItem *openSheet()
    {
        if (!m_window) {
            m_window = qobject_cast<QQuickWindow *>(m_qml.load(pickerHost));
            if (!m_window || !QTest::qWaitForWindowExposed(m_window, TestWait::budgetMs()))
                return nullptr;
        }
        // Called on the window's own thread, the QML function runs before invokeMethod returns, so
        // the property read next already holds this call's sheet.
        QMetaObject::invokeMethod(m_window, "openPicker");
        m_sheet = m_window->property("sheet").value<QObject *>();
        if (!m_sheet || !TestWait::until([&] { return m_sheet->property("opened").toBool(); }))
            return nullptr;
        return m_sheet->property("contentItem").value<QQuickItem *>();
    }

    ShownOption option(QQuickItem *content, const QString &code) const
    {
        QQuickItem *row = findItem(content, QStringLiteral("languageOption_") + code);
        if (!row)
            return {};
        QQuickItem *name = findItem(row, QStringLiteral("languageOptionName"));
        // isVisible() also needs every ancestor to be visible, so a mark inside a hidden parent
        // counts as unchecked.
        QQuickItem *check = findItem(row, QStringLiteral("languageOptionCheck"));
        return {name->property("text").toString(), name->property("font").value<QFont>().weight(),
                check->isVisible()};
    }

    void tap(QQuickItem *content, const QString &code)
    {
        QQuickItem *row = findItem(content, QStringLiteral("languageOption_") + code);
        ASSERT_NE(row, nullptr);
        // mouseClick takes window coordinates, so the row's centre is mapped to the scene: a row
        // 300 by 48 is hit at its own point (150, 24) wherever the sheet lies.
        const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    bool sheetClosed() const
    {
        // A closed sheet may be hidden or deleted; the QPointer turns null in the second case, and
        // both count as closed.
        return TestWait::until([&] { return !m_sheet || !m_sheet->property("visible").toBool(); });
    }

    QmlTestEngine m_qml;
    QQuickWindow *m_window = nullptr;
    QPointer<QObject> m_sheet;
};

TEST_F(LanguagePickerSheetTest, NamesEachLanguageInItsOwnLanguageAndMarksTheCurrentOne)
{
    for (const QString &current : {QStringLiteral("en"), QStringLiteral("hi")}) {
        switchTo(current);
        QQuickItem *content = openSheet();
        ASSERT_NE(content, nullptr) << m_qml.warnings().join(u'\n').toStdString();
        const bool hindi = current == QStringLiteral("hi");

        QQuickItem *title = findItem(content, QStringLiteral("languagePickerTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(),
                  hindi ? QStringLiteral("भाषा चुनें") : QStringLiteral("Select Language"));
        QQuickItem *handle = findItem(content, QStringLiteral("languagePickerHandle"));
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->size(), QSizeF(40, 4));

        const ShownOption english = option(content, QStringLiteral("en"));
        const ShownOption hindiRow = option(content, QStringLiteral("hi"));
        EXPECT_EQ(english.name, QStringLiteral("English"));
        EXPECT_EQ(hindiRow.name, QStringLiteral("हिंदी"));
        EXPECT_EQ(english.checked, !hindi);
        EXPECT_EQ(hindiRow.checked, hindi);
        // The current language has the heavier name: with hi current, English has 500 and no mark
        // while the Hindi row has 700 and the mark.
        EXPECT_EQ(english.weight, hindi ? 500 : 700);
        EXPECT_EQ(hindiRow.weight, hindi ? 700 : 500);

        // The sheet draws on the software renderer that tests use.
        EXPECT_FALSE(m_window->grabWindow().isNull());
        // Closed by method, not by a tap, so no row is chosen and switchTo() alone sets the
        // language here. The wait keeps the next pass from opening over a sheet still closing.
        QMetaObject::invokeMethod(m_sheet, "close");
        ASSERT_TRUE(sheetClosed());
    }
    EXPECT_TRUE(viewWarnings(m_qml).isEmpty()) << viewWarnings(m_qml).join(u'\n').toStdString();
}

TEST_F(LanguagePickerSheetTest, ChoosingARowSetsAndStoresTheLanguageAndCloses)
{
    QQuickItem *content = openSheet();
    ASSERT_NE(content, nullptr) << m_qml.warnings().join(u'\n').toStdString();
    tap(content, QStringLiteral("hi"));
    ASSERT_TRUE(sheetClosed());
    EXPECT_EQ(m_cubit->languageCode(), QStringLiteral("hi"));
    EXPECT_EQ(SharedPref::getString(LanguageCubit::storageKey()), QStringLiteral("hi"));

    // Choosing the current language sets it again and closes too.
    content = openSheet();
    ASSERT_NE(content, nullptr);
    tap(content, QStringLiteral("hi"));
    // The language is hi before and after this tap, so the closing sheet is the only sign that the
    // tap was taken.
    ASSERT_TRUE(sheetClosed());
    EXPECT_EQ(m_cubit->languageCode(), QStringLiteral("hi"));
    EXPECT_TRUE(viewWarnings(m_qml).isEmpty()) << viewWarnings(m_qml).join(u'\n').toStdString();
}
