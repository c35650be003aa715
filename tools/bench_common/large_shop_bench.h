#pragma once

#include "core/network/network_test_support.h"

#include <QTemporaryDir>
#include <memory>

class ProductsRepository;

// A positive whole number from the environment (RUNS, WARMUP), else the fallback.
int benchEnvInt(const char *name, int fallback);

// What the benchmarks against the stand-in's 15,000-product shop share: the stand-in in-process
// with its large shop, signed in as the demo owner with that shop active, and a data folder of
// its own. Made after the application object.
class LargeShopBench
{
public:
    LargeShopBench();
    ~LargeShopBench();

    // False when the large shop could not be added (said on standard error).
    bool isReady() const { return m_ready; }
    std::shared_ptr<ProductsRepository> productsRepository();

private:
    QTemporaryDir m_dataDir;
    std::unique_ptr<NetworkTestEnvironment> m_env;
    bool m_ready = false;
};
