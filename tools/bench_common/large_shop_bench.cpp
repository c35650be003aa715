#include "large_shop_bench.h"

#include "catalogue/large_shop_seed.h"
#include "features/products/data/datasources/products_remote_data_source.h"
#include "features/products/data/repositories/products_repository_impl.h"

#include <cstdio>

int benchEnvInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

LargeShopBench::LargeShopBench()
{
    qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
    m_env = std::make_unique<NetworkTestEnvironment>();
    if (!LargeShopSeed::ensure(m_env->server().store())) {
        std::fprintf(stderr, "Could not add the large shop\n");
        return;
    }
    const QString shop = QString::number(LargeShopSeed::shopId);
    m_env->signIn(QStringLiteral("1"), shop, {QStringLiteral("1"), QStringLiteral("2"), shop});
    m_ready = true;
}

LargeShopBench::~LargeShopBench() = default;

std::shared_ptr<ProductsRepository> LargeShopBench::productsRepository()
{
    return std::make_shared<ProductsRepositoryImpl>(
        std::make_shared<ProductsRemoteDataSource>(m_env->api(), m_env->session()));
}
