#include "large_shop_bench.h"

#include "bench_common/window_bench.h"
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
#include <optional>
#include <sched.h>
#include <unistd.h>

namespace {

// The cores of a list as taskset takes it ("4,5", "2-5", "0-1,6"); none for an empty or
// malformed one.
std::optional<cpu_set_t> parsedCores(const QByteArray &list)
{
    // Each comma-separated part is one core or a range: "0-1,6" sets 0 and 1 from its first part
    // and 6 from its second. One bad part rejects the whole list: "5-2" runs backwards, "1-2-3"
    // has three ends, "-1" has an empty first end, and an empty list is a single part that is no
    // number.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    for (const QByteArray &run : list.split(',')) {
        const QByteArrayList ends = run.trimmed().split('-');
        bool firstOk = false;
        bool lastOk = false;
        const int first = ends.constFirst().toInt(&firstOk);
        const int last = ends.size() == 2 ? ends.constLast().toInt(&lastOk) : first;
        if (!firstOk || (ends.size() == 2 && !lastOk) || ends.size() > 2 || first < 0 ||
            last < first || last >= CPU_SETSIZE)
            return std::nullopt;
        for (int core = first; core <= last; ++core)
            CPU_SET(core, &cores);
    }
    return cores;
}

// The cores the stand-in runs on: STAND_IN_CORES (as taskset takes them), else the machine's
// cores this program may not run on, so that the stand-in's own time (its Server-Timing) is not
// the client's time on the same cores. None when that leaves no core: the stand-in then runs
// where this program does.
std::optional<cpu_set_t> standInCores()
{
    // A malformed STAND_IN_CORES is reported and yields none; it does not fall back to the cores
    // worked out below.
    const QByteArray chosen = qgetenv("STAND_IN_CORES");
    if (!chosen.isEmpty()) {
        const std::optional<cpu_set_t> cores = parsedCores(chosen);
        if (!cores)
            std::fprintf(stderr, "STAND_IN_CORES=%s is not a list of cores\n", chosen.constData());
        return cores;
    }
    cpu_set_t own;
    CPU_ZERO(&own);
    if (sched_getaffinity(0, sizeof own, &own) != 0)
        return std::nullopt;
    cpu_set_t others;
    CPU_ZERO(&others);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    for (int core = 0; core < online && core < CPU_SETSIZE; ++core) {
        if (!CPU_ISSET(core, &own))
            CPU_SET(core, &others);
    }
    return CPU_COUNT(&others) > 0 ? std::optional(others) : std::nullopt;
}

} // namespace

// An unset variable, text that is no number, zero and a negative value all give the fallback, so
// callers can rely on at least one run when their fallback is positive.
int benchEnvInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// m_ready turns true only through openConnection(), the last step of either branch. Each early
// return therefore leaves the bench not ready, and m_env may still be null then.
LargeShopBench::LargeShopBench(StandIn standIn)
{
    // As at the client's start-up: fonts added once a window shows make it lay out every text
    // again, in its render thread.
    AppFonts::install();
    // Set before either branch makes its NetworkTestEnvironment, so that whatever looks up the
    // data folder from then on gets the temporary one.
    qputenv("QUILLO_DATA_DIR", m_dataDir.path().toLocal8Bit());
    const QString shop = QString::number(LargeShopSeed::shopId);
    const QStringList shops{QStringLiteral("1"), QStringLiteral("2"), shop};
    if (standIn == StandIn::ownProcess) {
        if (!startOwnProcess())
            return;
        m_env->signInToService(QStringLiteral("1"), shop, shops);
        m_ready = openConnection(shop);
        return;
    }
    m_env = std::make_unique<NetworkTestEnvironment>();
    // The shop has to be in the store before signing in, because the sign-in names it as the
    // active one.
    if (!LargeShopSeed::ensure(m_env->server().store())) {
        std::fprintf(stderr, "Could not add the large shop\n");
        return;
    }
    m_env->signIn(QStringLiteral("1"), shop, shops);
    m_ready = openConnection(shop);
}

// Staff open the measured screens from a client that has talked to the service since signing
// in: its connection open, not opened by the first screen timed. A small answer (the shop's own
// record), so that nothing of it weighs on the memory measured at rest.
bool LargeShopBench::openConnection(const QString &shopId)
{
    // No response at all and a response with an error status both count as failure; the answer's
    // content is not looked at.
    const CallOutcome shop = settleNow(m_env->client()->get(QStringLiteral("/shops/") + shopId));
    if (!shop.response || !shop.response->isSuccessStatus()) {
        std::fprintf(stderr, "The stand-in did not answer the first call\n");
        return false;
    }
    return true;
}

bool LargeShopBench::startOwnProcess()
{
    if (const std::optional<cpu_set_t> cores = standInCores()) {
        m_standIn.process().setChildProcessModifier(
            [cores = *cores] { sched_setaffinity(0, sizeof cores, &cores); });
    }
    const QUrl baseUrl =
        m_standIn.start(m_standInStateDir.path(), {QStringLiteral("--large-shop")});
    if (baseUrl.isEmpty()) {
        std::fprintf(stderr, "The stand-in did not start\n");
        return false;
    }
    // Read back from the running processes instead of printed from the wish above: if no cores
    // were chosen or the call had no effect, both lists come out equal and the line says so.
    const QByteArray standInCores = coresOf(m_standIn.process().processId());
    const QByteArray ownCores = coresOf();
    std::printf("Stand-in: its own process on cores %s; this program (the client and its window) "
                "on cores %s%s\n",
                standInCores.constData(), ownCores.constData(),
                standInCores == ownCores ? ", the same: its own time includes the client's" : "");
    // Output to a pipe or file is held in a buffer; flushing shows this line before the
    // measurements begin.
    std::fflush(stdout);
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

// As with the other factories, each call makes a new repository with its own data source, which
// the caller shares ownership of. The bench must outlive its use.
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

// The repository gets a function instead of a shop id, so the active shop is read whenever the
// function is called, not fixed when the repository is made. The lambda holds its own copy of the
// session pointer.
std::shared_ptr<StockTransfersRepository> LargeShopBench::stockTransfersRepository()
{
    return std::make_shared<StockTransfersRepositoryImpl>(
        std::make_shared<StockTransfersRemoteDataSource>(m_env->api()),
        [session = m_env->session()] { return session->activeShopId(); });
}

// Here the data source, not the repository, asks for the active shop, again at the time of the
// call.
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

// With the three local sources null, measurements through this repository have only the two remote
// sources and the session to draw on.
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

// The clock starts before the connection is made, so the first answer already has a valid time.
// The handler runs in the network manager's thread.
ServiceTimes::ServiceTimes(QNetworkAccessManager *network)
{
    m_clock.start();
    m_finished = QObject::connect(
        network, &QNetworkAccessManager::finished, network, [this](QNetworkReply *reply) {
            // "handle;dur=12.345"
            const QByteArray timing = reply->rawHeader("Server-Timing");
            // In "handle;dur=12.345" the match is at 7, so the text from 11 on, "12.345", is the
            // time in ms. An answer without a duration is left out altogether and does not count
            // among the answers.
            const qsizetype at = timing.indexOf("dur=");
            if (at < 0)
                return;
            m_answers.push_back({double(m_clock.nsecsElapsed()) / 1e6,
                                 timing.mid(at + 4).toDouble(), reply->request().url().path()});
        });
}

// The handler holds this object's address and the network manager lives on, so an answer arriving
// later would otherwise write to a destroyed object.
ServiceTimes::~ServiceTimes()
{
    QObject::disconnect(m_finished);
}

void ServiceTimes::restart()
{
    m_answers.clear();
    m_clock.start();
}

// The limit is inclusive and the pattern may match anywhere in the path unless it is anchored.
// With matching answers received at 40 ms (12 ms handled) and 90 ms (30 ms handled), a limit of 60
// gives 12 ms from 1 answer.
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
