#include "large_shop_bench.h"

#include "catalogue/large_shop_seed.h"
#include "core/storage/auth_local_provider.h"
#include "core/theme/app_fonts.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/repositories/credit_repository_impl.h"
#include "features/customers/data/datasources/customers_remote_data_source.h"
#include "features/customers/data/repositories/customers_repository_impl.h"
#include "features/invoices/data/datasources/invoices_remote_data_source.h"
#include "features/invoices/data/repositories/invoices_repository_impl.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/repositories/pos_repository_impl.h"
#include "features/products/data/datasources/products_remote_data_source.h"
#include "features/products/data/repositories/products_repository_impl.h"
#include "features/purchases/data/datasources/purchases_remote_data_source.h"
#include "features/purchases/data/repositories/purchases_repository_impl.h"
#include "features/reports/data/datasources/reports_remote_data_source.h"
#include "features/reports/data/datasources/selling_list_remote_data_source.h"
#include "features/reports/data/repositories/reports_repository_impl.h"
#include "features/reports/data/repositories/selling_list_repository_impl.h"
#include "features/stock_transfer/data/datasources/stock_transfers_remote_data_source.h"
#include "features/stock_transfer/data/repositories/stock_transfers_repository_impl.h"
#include "platform/http/http_client.h"
#include "testing/stand_in_program.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstdio>

int benchEnvInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

LargeShopBench::LargeShopBench(StandIn standIn)
{
    // As at the client's start-up: fonts added once a window shows make it lay out every text
    // again, in its render thread.
    AppFonts::install();
    qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
    const QString shop = QString::number(LargeShopSeed::shopId);
    const QStringList shops{QStringLiteral("1"), QStringLiteral("2"), shop};
    if (standIn == StandIn::ownProcess) {
        if (!startOwnProcess())
            return;
        m_env->signInToService(QStringLiteral("1"), shop, shops);
        m_ready = true;
        return;
    }
    m_env = std::make_unique<NetworkTestEnvironment>();
    if (!LargeShopSeed::ensure(m_env->server().store())) {
        std::fprintf(stderr, "Could not add the large shop\n");
        return;
    }
    m_env->signIn(QStringLiteral("1"), shop, shops);
    m_ready = true;
}

bool LargeShopBench::startOwnProcess()
{
    const QUrl baseUrl =
        m_standIn.start(m_standInStateDir.path(), {QStringLiteral("--large-shop")});
    if (baseUrl.isEmpty()) {
        std::fprintf(stderr, "The stand-in did not start\n");
        return false;
    }
    m_env = std::make_unique<NetworkTestEnvironment>(baseUrl);
    return true;
}

LargeShopBench::~LargeShopBench()
{
    m_env.reset();
}

QNetworkAccessManager *LargeShopBench::network() const
{
    return m_env->client()->networkManager();
}

std::shared_ptr<ProductsRepository> LargeShopBench::productsRepository()
{
    return std::make_shared<ProductsRepositoryImpl>(
        std::make_shared<ProductsRemoteDataSource>(m_env->api(), m_env->session()));
}

std::shared_ptr<CustomersRepository> LargeShopBench::customersRepository()
{
    return std::make_shared<CustomersRepositoryImpl>(
        std::make_shared<CustomersRemoteDataSource>(m_env->api()), m_env->session());
}

std::shared_ptr<CreditRepository> LargeShopBench::creditRepository()
{
    return std::make_shared<CreditRepositoryImpl>(
        std::make_shared<CreditRemoteDataSource>(m_env->api()), m_env->session());
}

std::shared_ptr<InvoicesRepository> LargeShopBench::invoicesRepository()
{
    return std::make_shared<InvoicesRepositoryImpl>(
        std::make_shared<InvoicesRemoteDataSource>(m_env->api()), m_env->session());
}

std::shared_ptr<PurchasesRepository> LargeShopBench::purchasesRepository()
{
    return std::make_shared<PurchasesRepositoryImpl>(
        std::make_shared<PurchasesRemoteDataSource>(m_env->api()), m_env->session());
}

std::shared_ptr<StockTransfersRepository> LargeShopBench::stockTransfersRepository()
{
    return std::make_shared<StockTransfersRepositoryImpl>(
        std::make_shared<StockTransfersRemoteDataSource>(m_env->api()),
        [session = m_env->session()] { return session->activeShopId(); });
}

std::shared_ptr<SellingListRepository> LargeShopBench::sellingListRepository()
{
    return std::make_shared<SellingListRepositoryImpl>(
        std::make_shared<SellingListRemoteDataSource>(
            m_env->api(), [session = m_env->session()] { return session->activeShopId(); }));
}

std::shared_ptr<ReportsRepository> LargeShopBench::reportsRepository()
{
    return std::make_shared<ReportsRepositoryImpl>(
        std::make_shared<ReportsRemoteDataSource>(m_env->api()));
}

std::shared_ptr<PosRepository> LargeShopBench::posRepository()
{
    return std::make_shared<PosRepositoryImpl>(PosRepositoryImpl::Sources{
        .remote = std::make_shared<PosRemoteDataSource>(m_env->api()),
        .deliveries = std::make_shared<DeliveryOrdersRemoteDataSource>(m_env->api()),
        .local = nullptr,
        .heldOrders = nullptr,
        .ranking = nullptr,
        .session = m_env->session(),
    });
}

ServiceTimes::ServiceTimes(QNetworkAccessManager *network)
{
    m_clock.start();
    m_finished = QObject::connect(network, &QNetworkAccessManager::finished, network,
                                  [this](QNetworkReply *reply) {
                                      // "handle;dur=12.345"
                                      const QByteArray timing = reply->rawHeader("Server-Timing");
                                      const qsizetype at = timing.indexOf("dur=");
                                      if (at < 0)
                                          return;
                                      m_answers.push_back({double(m_clock.nsecsElapsed()) / 1e6,
                                                           timing.mid(at + 4).toDouble(),
                                                           reply->request().url().path()});
                                  });
}

ServiceTimes::~ServiceTimes()
{
    QObject::disconnect(m_finished);
}

void ServiceTimes::restart()
{
    m_answers.clear();
    m_clock.start();
}

ServiceTimes::Handled ServiceTimes::handledWithinMs(double ms,
                                                    const QRegularExpression &requests) const
{
    Handled handled;
    for (const Answer &answer : m_answers) {
        if (answer.receivedMs <= ms && requests.match(answer.path).hasMatch()) {
            handled.ms += answer.handledMs;
            ++handled.answers;
        }
    }
    return handled;
}
