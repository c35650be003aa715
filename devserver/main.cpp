// quillo-devserver: the local stand-in for the REST service, with demo data kept on disk.
#include "catalogue/large_shop_seed.h"
#include "demo_store.h"
#include "dev_server.h"
#include "orders/shop_demo_history.h"
#include "routes/routes.h"
#include "shutdown_signals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>

namespace {
// Used when --port is left out. It goes in as the option's default text, so it passes the same
// check as a typed port.
constexpr quint16 devServerDefaultPort = 8787;

// Flushes after each line, so a program reading the output through a pipe gets it at once and not
// when the buffer fills.
void printLine(FILE *stream, const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stream);
    std::fflush(stream);
}

// Why seed data could not be added: a write that failed says so; otherwise the saved state
// holds records the data would add again.
QString whyNotAdded(const DemoStore &store)
{
    return store.errorString().isEmpty()
               ? QStringLiteral("the saved state holds records it would add again (start with "
                                "--reset to replace the state)")
               : store.errorString();
}
} // namespace

// Works in a fixed order: options, port check, store, optional seed data, routes, listening, event
// loop. The exit code is 2 for a bad port, 1 when the store, the seed data or the listening fails,
// and otherwise the event loop's own.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Has to come before the --state-dir default is worked out below: Qt builds
    // AppLocalDataLocation from the application name, so another name moves the default state
    // folder.
    QCoreApplication::setApplicationName(QStringLiteral("quillo-devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in for the REST service, serving demo data under /api/v1/."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1; 0 takes a free one."),
                                        QStringLiteral("N"), QString::number(devServerDefaultPort));
    const QCommandLineOption stateDirOption(
        QStringLiteral("state-dir"), QStringLiteral("Folder that keeps the data across restarts."),
        QStringLiteral("DIR"),
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    const QCommandLineOption resetOption(QStringLiteral("reset"),
                                         QStringLiteral("Replace the data with the demo data."));
    const QCommandLineOption largeShopOption(
        QStringLiteral("large-shop"),
        QStringLiteral("Add shop 3 with 60 categories, 15,000 products, a year of sales and 2,400 "
                       "delivery orders, and shop 4 with 2,000 transfers between the two, for "
                       "performance runs."));
    const QCommandLineOption demoHistoryOption(
        QStringLiteral("demo-history"),
        QStringLiteral("Give the two demo shops four weeks of sales, returns, deliveries and "
                       "payments, dated back from today (once; kept in the state)."));
    parser.addOptions(
        {portOption, stateDirOption, resetOption, largeShopOption, demoHistoryOption});
    // Ends the process itself on --help or an unknown option, before the store is opened.
    parser.process(application);

    bool portValid = false;
    const uint port = parser.value(portOption).toUInt(&portValid);
    // Text such as "abc" or "-1" fails to parse, while 70000 parses and is stopped by the range.
    // Without that, the cast to quint16 further down would turn it into 4464.
    if (!portValid || port > 65535) {
        printLine(stderr,
                  QStringLiteral("[DevServer] Invalid port: %1").arg(parser.value(portOption)));
        return 2;
    }

    // Declared before the server, so it is destroyed after the server whose routes work on it.
    DemoStore store;
    if (!store.open(QDir(parser.value(stateDirOption)).absolutePath(), parser.isSet(resetOption))) {
        printLine(stderr, QStringLiteral("[DevServer] %1").arg(store.errorString()));
        return 1;
    }
    // Seeding is over before the server listens, so no request meets half-added data.
    if (parser.isSet(largeShopOption) && !LargeShopSeed::ensureWithDeliveriesAndTransfers(store)) {
        printLine(
            stderr,
            QStringLiteral("[DevServer] Could not add the large shop: %1").arg(whyNotAdded(store)));
        return 1;
    }
    if (parser.isSet(demoHistoryOption) && !ShopDemoHistory::ensure(store)) {
        printLine(stderr, QStringLiteral("[DevServer] Could not add the demo history: %1")
                              .arg(whyNotAdded(store)));
        return 1;
    }
    DevServer server;
    registerRoutes(server, store);
    if (!server.listen(static_cast<quint16>(port)))
        return 1;

    quitOnTerminationSignals();
    printLine(stderr, QStringLiteral("[DevServer] State folder: %1").arg(store.stateDir()));
    // Of the lines printed in this function, only this one goes to stdout, so a script can read
    // the address there without the other messages.
    printLine(stdout,
              QStringLiteral("[DevServer] Listening on %1").arg(server.baseUrl().toString()));
    const int exitCode = QCoreApplication::exec();
    printLine(stderr, QStringLiteral("[DevServer] Stopped"));
    return exitCode;
}
