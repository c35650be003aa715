/*
 * Checks that the products feature can be built from the dependency container and that ending a
 * session empties two process-wide stores: the cached categories and the table from placeholder
 * ids to real ones. The fixture points the app at a temporary data folder and a local address, and
 * resets the shared singletons before and after the test. The test registers core, auth and
 * products in that order, logs in, fills both stores, ends the session and reads them back.
 */
#include "core/di/injection_container.h"
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/shared_pref.h"
#include "feature_registrations.h"
#include "features/products/data/datasources/products_remote_data_source.h"
#include "features/products/data/local/category_cache.h"
#include "features/products/data/repositories/category_id_table.h"
#include "features/products/domain/repositories/products_repository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProductsInjectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDataDir = qgetenv("QUILLO_DATA_DIR");
        qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
        qputenv("QUILLO_API_BASE_URL", "http://127.0.0.1:1/api/v1/");
        reset();
    }
    void TearDown() override
    {
        reset();
        qunsetenv("QUILLO_API_BASE_URL");
        qputenv("QUILLO_DATA_DIR", m_previousDataDir);
    }
    static void reset()
    {
        ServiceRegistry::instance().resetForTesting();
        ApiService::resetForTesting();
        SharedPref::resetForTesting();
        CategoryIdTable::clear();
    }

private:
    QTemporaryDir m_dataDir;
    QByteArray m_previousDataDir;
};

} // namespace

TEST_F(ProductsInjectionTest, SessionEndForgetsTheShopsCategoriesAndPlaceholderIds)
{
    configureCoreDI();
    configureAuthDI();
    configureProductsDI();
    // Two lookups must give two different objects, so neither type is a shared instance and state
    // kept in one is lost to the next lookup.
    EXPECT_NE(sl<ProductsRepository>(), sl<ProductsRepository>());
    EXPECT_NE(sl<ProductsRemoteDataSource>(), sl<ProductsRemoteDataSource>());

    QCoro::waitFor(SharedPref::load());
    sl<AuthStatusCubit>()->loginCompleted(UserSession{.accessToken = QStringLiteral("a"),
                                                      .refreshToken = QStringLiteral("r"),
                                                      .user = User{.id = QStringLiteral("1")}});
    QCoro::waitFor(CategoryCache::store(
        QStringLiteral("1"),
        QJsonArray{QJsonObject{{QStringLiteral("id"), 4},
                               {QStringLiteral("name"), QStringLiteral("Tea")}}}));
    const QString placeholder = CategoryIdTable::newPlaceholderId();
    CategoryIdTable::record(placeholder, QStringLiteral("4"));
    EXPECT_EQ(CategoryCache::read(QStringLiteral("1")).size(), 1);
    EXPECT_TRUE(CategoryCache::read(QStringLiteral("2")).isEmpty());
    EXPECT_NE(CategoryIdTable::newPlaceholderId(), placeholder);

    QCoro::waitFor(sl<AuthStatusCubit>()->clearLocalSession());
    EXPECT_TRUE(CategoryCache::read(QStringLiteral("1")).isEmpty());
    // resolve() hands back an id it has no record of unchanged, so getting the placeholder instead
    // of "4" shows that the entry is gone.
    EXPECT_EQ(CategoryIdTable::resolve(placeholder), placeholder);
}
