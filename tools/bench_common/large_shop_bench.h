#pragma once

#include "core/network/network_test_support.h"
#include "testing/stand_in_program.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class QNetworkAccessManager;

class CreditRepository;
class CustomersRepository;
class InvoicesRepository;
class PosRepository;
class ProductsRepository;
class PurchasesRepository;
class ReportsRepository;
class SellingListRepository;
class StockTransfersRepository;

// A positive whole number from the environment (RUNS, WARMUP), else the fallback.
int benchEnvInt(const char *name, int fallback);

// What the benchmarks against the stand-in's 15,000-product shop share: the stand-in with its
// large shop, signed in as the demo owner with that shop active, a data folder of its own and
// the client's built-in fonts. Made after the application object. The stand-in runs in this
// process, or as its own process (quillo-devserver beside this program) where its work must not
// count as the client's.
class LargeShopBench
{
public:
    enum class StandIn { inProcess, ownProcess };

    explicit LargeShopBench(StandIn standIn = StandIn::inProcess);
    ~LargeShopBench();

    // False when the bench could not be set up: the stand-in not started, the large shop not
    // added or the first call not answered (said on standard error).
    bool isReady() const { return m_ready; }
    // What the repositories' calls go through.
    QNetworkAccessManager *network() const;
    std::shared_ptr<ProductsRepository> productsRepository();
    std::shared_ptr<CustomersRepository> customersRepository();
    std::shared_ptr<CreditRepository> creditRepository();
    std::shared_ptr<InvoicesRepository> invoicesRepository();
    std::shared_ptr<PurchasesRepository> purchasesRepository();
    std::shared_ptr<StockTransfersRepository> stockTransfersRepository();
    std::shared_ptr<SellingListRepository> sellingListRepository();
    std::shared_ptr<ReportsRepository> reportsRepository();
    // Its service calls only (the delivery orders among them): no device store nor held orders.
    std::shared_ptr<PosRepository> posRepository();

private:
    bool startOwnProcess();
    bool openConnection(const QString &shopId);

    QTemporaryDir m_dataDir;
    QTemporaryDir m_standInStateDir;
    StandInProgram m_standIn;
    std::unique_ptr<NetworkTestEnvironment> m_env;
    bool m_ready = false;
};

// The stand-in's own time for each answer the client receives (the answer's Server-Timing), when
// it came and the path it answered: what a screen waited on the service, apart from the client's
// own work.
class ServiceTimes
{
public:
    explicit ServiceTimes(QNetworkAccessManager *network);
    ~ServiceTimes();
    ServiceTimes(const ServiceTimes &) = delete;
    ServiceTimes &operator=(const ServiceTimes &) = delete;

    // Forgets the answers so far and times the next ones from now.
    void restart();

    struct Handled
    {
        double ms = 0;   // the stand-in's time for the answers, added up (it answers one at a time)
        int answers = 0; // of how many answers
    };
    // The answers received within ms of the restart to the requests whose path `requests`
    // matches: what rows waited on, not the figures asked for beside them that happened to come
    // first.
    Handled handledWithinMs(double ms, const QRegularExpression &requests) const;

private:
    struct Answer
    {
        double receivedMs;
        double handledMs;
        QString path;
    };
    QElapsedTimer m_clock;
    std::vector<Answer> m_answers;
    QMetaObject::Connection m_finished;
};
