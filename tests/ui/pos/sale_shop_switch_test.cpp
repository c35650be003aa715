// The sale tab, left open while the seller chooses another shop, offers that shop's products
// only: a product of the shop before would be sold into the new shop's order.
#include "core/di/service_registry.h"
#include "core/router/app_router.h"
#include "core/session/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/shared_pref.h"
#include "platform/app_paths.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SaleShopSwitch, TheOpenSaleTabShowsTheChosenShopsProducts)
{
    SharedPref::resetForTesting();
    QFile::remove(AppPaths::preferencesFile());
    QCoro::waitFor(SharedPref::load());
    AuthUiEnvironment env;
    ASSERT_TRUE(env.signInDemoOwner());
    env.router().go(QStringLiteral("/dashboard?tab=pos"));
    KitScene scene(QStringLiteral("QuilloApp { anchors.fill: parent }"), 1280, 720);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    const auto shown = [&](const char *productId) {
        for (QQuickItem *card :
             scene.findAll(QStringLiteral("posProductCard_") + QString::fromLatin1(productId))) {
            if (card->isVisible() && card->window())
                return true;
        }
        return false;
    };
    // Basmati rice is shop 1's, onions are shop 2's.
    ASSERT_TRUE(TestWait::until([&] { return shown("2"); }));
    EXPECT_FALSE(shown("31"));

    switchActiveShop(sl<DashboardFilterCubit>(), sl<AuthStatusCubit>(), QStringLiteral("2"),
                     QStringLiteral("Annapurna Mart Baner"));
    EXPECT_TRUE(TestWait::until([&] { return shown("31") && !shown("2"); }));
    QFile::remove(AppPaths::preferencesFile());
}

} // namespace
