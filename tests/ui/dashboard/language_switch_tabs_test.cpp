// The language switched while the dashboard's screens are open, signed in as the demo owner
// against the in-process stand-in service: every tab that was built before the switch shows its
// rows, headers, figures and badges in the new language when it is chosen again, and in English
// again after switching back. What a view shows is read off the window: no visible text may still
// read as a text of the table in the language left.
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"
#include "core/router/dashboard_tabs.h"
#include "core/storage/shared_pref.h"
#include "features/dashboard/presentation/shell/dashboard_shell.h"
#include "orders/order_ledger.h"
#include "platform/app_paths.h"
#include "platform/state/list_body.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The table's texts of one language that the other writes differently, each as a pattern in
// which a placeholder stands for any text. A text must hold a word of three letters outside its
// placeholders to count: "{count}x" would take any text ending in an x for the table's.
QList<QRegularExpression> tableTexts(const QString &code, const QString &other)
{
    static const QRegularExpression placeholder(QStringLiteral("\\\\\\{\\w+\\\\\\}"));
    static const QRegularExpression word(QStringLiteral("\\p{L}{3}"));
    QList<QRegularExpression> patterns;
    for (const QString &key : AppLocalizations::keys(code)) {
        const QString text = AppLocalizations::get(key, code);
        if (text == AppLocalizations::get(key, other))
            continue;
        QString outside = text;
        outside.remove(QRegularExpression(QStringLiteral("\\{\\w+\\}")));
        if (!outside.contains(word))
            continue;
        QString pattern = QRegularExpression::escape(text);
        pattern.replace(placeholder, QStringLiteral(".+"));
        patterns.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                           QRegularExpression::DotMatchesEverythingOption));
    }
    return patterns;
}

void collectTexts(QQuickItem *item, QList<QQuickItem *> &texts)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    if (item->inherits("QQuickText"))
        texts.append(item);
    for (QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

// The visible texts of the window that read as one of `patterns` (whole, or one of the parts a
// row joins with " • " or " · "), each as "objectName of the nearest named item: text". Words
// the service sends are shown as sent, and are left out.
QStringList textsReadingAs(QQuickWindow *window, const QList<QRegularExpression> &patterns)
{
    static const QRegularExpression joints(QStringLiteral(" • | · |\\n"));
    QList<QQuickItem *> texts;
    collectTexts(window->contentItem(), texts);
    QStringList found;
    for (QQuickItem *text : std::as_const(texts)) {
        const QString shown = text->property("text").toString();
        QStringList parts = shown.split(joints, Qt::SkipEmptyParts);
        parts.prepend(shown);
        const bool left = std::any_of(parts.cbegin(), parts.cend(), [&](const QString &part) {
            return std::any_of(
                patterns.cbegin(), patterns.cend(),
                [&](const QRegularExpression &p) { return p.match(part.trimmed()).hasMatch(); });
        });
        if (!left)
            continue;
        const QQuickItem *named = text;
        while (named && named->objectName().isEmpty())
            named = named->parentItem();
        const QString name = named ? named->objectName() : QStringLiteral("?");
        // The reports' figure cards show the service's own labels, as sent.
        if (name.startsWith(QStringLiteral("reportsSummaryCard_")))
            continue;
        found.append(name + QStringLiteral(": ") + shown);
    }
    return found;
}

class LanguageSwitchTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
        AppLanguage::instance().follow(&language);
        ASSERT_TRUE(env.signInDemoOwner());
        // Two sales booked as the counter books them, so that the invoices have rows: one paid
        // in cash, one part paid by a customer, who owes the rest.
        sell(QStringLiteral("cash"), 300, QJsonValue::Null);
        sell(QStringLiteral("cash"), 100, 5);
    }

    void sell(const QString &payment, double received, const QJsonValue &customerId)
    {
        QJsonObject body{
            {QStringLiteral("product"), QJsonArray{QJsonObject{{QStringLiteral("id"), 2},
                                                               {QStringLiteral("quantity"), 2},
                                                               {QStringLiteral("amount"), 138.1}}}},
            {QStringLiteral("paymentType"), payment},
            {QStringLiteral("recievedAmount"), received}};
        if (!customerId.isNull())
            body.insert(QStringLiteral("customerId"), customerId);
        const DevResponse answer =
            OrderLedger::place(env.server().store(), QStringLiteral("1"), QStringLiteral("1"),
                               QStringLiteral("language-sale-%1").arg(++sales), body);
        ASSERT_EQ(answer.status, 201);
    }

    void TearDown() override
    {
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        scene.reset();
        AppLanguage::instance().follow(nullptr);
        TestWait::quietWindow(); // the language's writes to the settings file have landed
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
    }

    void open(int width, int height)
    {
        scene = std::make_unique<KitScene>(QStringLiteral("DashboardPage { anchors.fill: parent }"),
                                           width, height);
        ASSERT_TRUE(scene->waitShown(QStringLiteral("dashboardPage")));
        shell = scene->shown(QStringLiteral("dashboardPage"))->findChild<DashboardShell *>();
        ASSERT_NE(shell, nullptr);
    }

    QQuickItem *tabPage(int tab) const
    {
        QQuickItem *slot = scene->find(QStringLiteral("dashboardTab_%1").arg(tab));
        return slot && slot->isVisible() ? slot->property("page").value<QQuickItem *>() : nullptr;
    }

    // Shows the tab and waits until its lists are loaded and nothing more comes.
    void show(int tab)
    {
        shell->selectTab(tab);
        ASSERT_TRUE(TestWait::until([&] { return tabPage(tab) != nullptr; })) << tab;
        ASSERT_TRUE(TestWait::until([&] {
            const auto lists = tabPage(tab)->findChildren<QObject *>();
            return std::none_of(lists.cbegin(), lists.cend(), [](const QObject *holder) {
                const QVariant body = holder->property("body");
                return body.isValid() && body.toInt() == int(ListBody::Skeleton);
            });
        })) << tab;
        TestWait::quietWindow();
    }

    void switchTo(const QString &code)
    {
        language.setLanguage(code);
        ASSERT_TRUE(TestWait::until([&] { return AppLanguage::currentCode() == code; }));
    }

    void savePicture(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("QUILLO_LANGUAGE_SHOTS");
        if (!folder.isEmpty())
            scene->window()->grabWindow().save(QDir(folder).filePath(name));
    }

    LanguageCubit language;
    AuthUiEnvironment env;
    AnimationsOff animations;
    std::unique_ptr<KitScene> scene;
    DashboardShell *shell = nullptr;
    int sales = 0;
};

} // namespace

TEST_F(LanguageSwitchTabsTest, EveryOpenScreenIsBuiltAgainInTheLanguageChosen)
{
    open(1280, 720);
    // The sale screen is left out: it has its own test of the switch.
    QList<int> tabs;
    for (int tab = 0; tab < DashboardTabs::tabCount; ++tab) {
        if (tab != DashboardTabs::pos && tab != DashboardTabs::profile)
            tabs.append(tab);
    }
    for (int tab : std::as_const(tabs))
        show(tab);
    show(DashboardTabs::profile);

    const QList<QRegularExpression> english =
        tableTexts(QStringLiteral("en"), QStringLiteral("hi"));
    const QList<QRegularExpression> hindi = tableTexts(QStringLiteral("hi"), QStringLiteral("en"));
    for (const QString &code : {QStringLiteral("hi"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        switchTo(code);
        for (int tab : std::as_const(tabs)) {
            SCOPED_TRACE(DashboardTabs::queryFor(tab).toStdString());
            shell->selectTab(tab);
            ASSERT_TRUE(TestWait::until([&] { return tabPage(tab) != nullptr; }));
            TestWait::settleQueued();
            EXPECT_EQ(textsReadingAs(scene->window(), code == u"hi" ? english : hindi)
                          .join(u'\n')
                          .toStdString(),
                      std::string())
                << "shown in the language left";
            if (code == u"hi" && tab == DashboardTabs::invoices)
                savePicture(QStringLiteral("86-invoices-after-switch-hi.png"));
            if (code == u"hi" && tab == DashboardTabs::creditUdhaar)
                savePicture(QStringLiteral("86-credit-after-switch-hi.png"));
        }
    }
}
