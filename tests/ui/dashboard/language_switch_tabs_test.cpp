// The language switched while the dashboard's screens are open, signed in as the demo owner
// against the in-process stand-in service: every tab that was built before the switch shows its
// rows, headers, figures and badges in the new language when it is chosen again, and in English
// again after switching back. What a view shows is read off the window: no visible text may still
// read as a text of the table in the language left.
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/localization/language_test_support.h"
#include "core/router/dashboard_tabs.h"
#include "features/dashboard/presentation/shell/dashboard_shell.h"
#include "orders/order_ledger.h"
#include "platform/app_paths.h"
#include "platform/state/list_body.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"
#include "ui/kit/table_texts_shown.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

class LanguageSwitchTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_test_support::startWithEmptySettings();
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
        language_test_support::finishLanguageWrites();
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

    const TableTextsShown english(QStringLiteral("en"));
    const TableTextsShown hindi(QStringLiteral("hi"));
    // The reports' figure cards show the service's own labels, as sent.
    const QStringList sentAsIs{QStringLiteral("reportsSummaryCard_")};
    for (const QString &code : {QStringLiteral("hi"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        switchTo(code);
        for (int tab : std::as_const(tabs)) {
            SCOPED_TRACE(DashboardTabs::queryFor(tab).toStdString());
            shell->selectTab(tab);
            ASSERT_TRUE(TestWait::until([&] { return tabPage(tab) != nullptr; }));
            TestWait::settleQueued();
            EXPECT_EQ((code == u"hi" ? english : hindi)
                          .in(scene->window(), sentAsIs)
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
