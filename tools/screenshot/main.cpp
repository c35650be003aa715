// quillo-screenshot: renders the client's root view to a PNG, against a stand-in service with demo
// data (the large shop's as its own program) and a fresh settings folder. scripts/screenshot runs
// it under xvfb-run.
#include "catalogue/catalogue_stock.h"
#include "catalogue/large_shop_seed.h"
#include "core/di/service_registry.h"
#include "core/router/app_router.h"
#include "core/router/route_state.h"
#include "core/services/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/shared_pref.h"
#include "features/auth/data/models/auth_request_models.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "host_application.h"
#include "orders/shop_demo_history.h"
#include "platform/prefs/preferences_store.h"
#include "screenshot_options.h"
#include "testing/dev_server_fixture.h"
#include "testing/stand_in_program.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {
void fail(const QString &message)
{
    std::fprintf(stderr, "[Screenshot] %s\n", qPrintable(message));
}

// Settings the client reads at start-up, written the way an earlier run would have left them.
bool writeSettings(const ScreenshotOptions &options, const QString &dataDir)
{
    auto store = PreferencesStore::open(QDir(dataDir).filePath(QStringLiteral("preferences.json")));
    QCoro::waitFor(store->setString(QStringLiteral("app_theme_mode"), options.theme));
    // A returning user has seen the onboarding; only its own routes show the first run.
    if (options.route != u"/onboarding" && options.route != u"/splash")
        QCoro::waitFor(store->setFlag(QStringLiteral("onboarding_complete"), true));
    QCoro::waitFor(store->setString(QStringLiteral("app_language_code"), options.language));
    if (!options.damagedPrefsFile.isEmpty()) {
        QFile damaged(options.damagedPrefsFile);
        QFile settings(store->filePath());
        if (!damaged.open(QIODevice::ReadOnly) || !settings.open(QIODevice::WriteOnly) ||
            settings.write(damaged.readAll()) < 0) {
            fail(QStringLiteral("Could not write %1 as the settings file")
                     .arg(options.damagedPrefsFile));
            return false;
        }
        return true;
    }
    if (options.prefsFile.isEmpty())
        return true;
    QFile file(options.prefsFile);
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
    if (!document.isObject()) {
        fail(QStringLiteral("%1 is not a readable JSON object").arg(options.prefsFile));
        return false;
    }
    const QJsonObject values = document.object();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isString())
            QCoro::waitFor(store->setString(it.key(), value.toString()));
        else if (value.isBool())
            QCoro::waitFor(store->setFlag(it.key(), value.toBool()));
        else if (value.isDouble())
            QCoro::waitFor(store->setInteger(it.key(), value.toInteger()));
        else if (value.isArray())
            QCoro::waitFor(store->setStringList(it.key(), value.toVariant().toStringList()));
    }
    return true;
}

// The demo users of the stand-in service (devserver/README.md); all share one password.
QString demoPhone(const QString &user)
{
    static const QHash<QString, QString> phones = {
        {QStringLiteral("owner"), QStringLiteral("9876543210")},
        {QStringLiteral("manager"), QStringLiteral("9876543211")},
        {QStringLiteral("seller"), QStringLiteral("9876543212")},
        {QStringLiteral("delivery"), QStringLiteral("9876543213")},
        {QStringLiteral("customer"), QStringLiteral("9876543214")},
    };
    return phones.value(user);
}

// Signs in through the client's own password sign-in (the use case stores the session) and
// hands the session to the session state holder, as the sign-in page does; then, when `shopId` is
// given, makes that shop of the user's the active one, as the shop selector does.
QCoro::Task<bool> signInAs(QString user, QString shopId)
{
    LoginRequestModel request;
    request.identifier = demoPhone(user);
    request.password = QStringLiteral("Demo@1234");
    try {
        const auto login = sl<LoginUseCase>();
        const Either<Failure, UserSession> answer = co_await login->call(request);
        if (answer.isLeft()) {
            fail(QStringLiteral("Sign-in as %1 failed: %2").arg(user, answer.leftValue().message));
            co_return false;
        }
        const UserSession &session = answer.rightValue();
        sl<AuthStatusCubit>()->loginCompleted(session);
        if (shopId.isEmpty())
            co_return true;
        for (const AccessibleShop &shop : session.shops) {
            if (shop.id == shopId) {
                sl<ActiveShopSwitch>()->select(shop.id, shop.name);
                co_return true;
            }
        }
        fail(QStringLiteral("%1 has no shop %2").arg(user, shopId));
        co_return false;
    } catch (const std::exception &error) {
        fail(QStringLiteral("Sign-in as %1 failed: %2").arg(user, QString::fromUtf8(error.what())));
    }
    co_return false;
}

// The shown item of that name drawn over the others, or null.
QQuickItem *findShown(QQuickItem *item, const QString &objectName)
{
    const auto children = item->childItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *found = findShown(*it, objectName))
            return found;
    }
    return item->isVisible() && item->objectName() == objectName ? item : nullptr;
}

bool clickItem(QQuickWindow *window, const QString &objectName)
{
    QQuickItem *item = findShown(window->contentItem(), objectName);
    if (!item) {
        fail(QStringLiteral("No shown item named %1 to click").arg(objectName));
        return false;
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, window->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QGuiApplication::sendEvent(window, &event);
    }
    return true;
}

QQuickItem *findRouterView(QQuickItem *item)
{
    if (!item)
        return nullptr;
    if (item->objectName() == u"routerView")
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findRouterView(child))
            return found;
    }
    return nullptr;
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dataDir;
    qputenv("QUILLO_DATA_DIR", dataDir.path().toLocal8Bit());

    // The client's own application object, so the screen is drawn with the client's renderer.
    HostApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("com.velmora"));
    QGuiApplication::setApplicationName(QStringLiteral("quillo"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.10+4"));

    QString error;
    const auto options = ScreenshotOptions::parse(application.arguments().mid(1), &error);
    if (!options) {
        fail(error);
        return 2;
    }

    // The demo data's service runs in this process; the large shop's, and one on a state kept in
    // a folder, run as their own program, so that their work does not hold up this window.
    std::optional<DevServerFixture> demoService;
    StandInProgram standInProgram;
    QTemporaryDir largeShopState;
    QUrl baseUrl;
    if (options->largeShop) {
        if (options->user != u"owner") {
            fail(QStringLiteral("The large shop is the demo owner's"));
            return 2;
        }
        baseUrl = standInProgram.start(largeShopState.path(), {QStringLiteral("--large-shop")});
    } else if (!options->stateDir.isEmpty()) {
        baseUrl = standInProgram.start(options->stateDir, {QStringLiteral("--demo-history")});
    } else {
        // The demo shops with some weeks of trade, as scripts/run starts them.
        baseUrl = demoService.emplace().started() && ShopDemoHistory::ensure(demoService->store())
                      ? demoService->baseUrl()
                      : QUrl();
    }
    if (baseUrl.isEmpty()) {
        fail(QStringLiteral("The stand-in service did not start"));
        return 1;
    }
    qputenv("QUILLO_API_BASE_URL", baseUrl.toString().toUtf8());
    qputenv("QUILLO_MAP_TILE_URL",
            (baseUrl.toString() + QStringLiteral("map/tiles/{z}/{x}/{y}.png")).toUtf8());
    qputenv("QUILLO_GEOCODE_URL", (baseUrl.toString() + QStringLiteral("map/reverse")).toUtf8());
    if (!writeSettings(*options, dataDir.path()))
        return 2;

    QQmlApplicationEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    if (options->scene.isEmpty()) {
        engine.loadData("import app\nMain {}\n", QUrl());
    } else {
        // A test-only scene gets no start-up: open the settings it reads, hand it the language.
        QCoro::waitFor(SharedPref::load());
        engine.setInitialProperties({{QStringLiteral("language"), options->language}});
        engine.load(QUrl::fromLocalFile(QFileInfo(options->scene).absoluteFilePath()));
    }
    auto *window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        fail(QStringLiteral("The application module did not create its window"));
        return 1;
    }
    window->resize(options->size);
    if (!waitUntil([window] { return window->isExposed(); }, 15000)) {
        fail(QStringLiteral("The root view was not shown within 15 s"));
        return 1;
    }
    if (options->scene.isEmpty()) {
        if (!waitUntil([] { return AppRouter::instance() != nullptr; }, 15000)) {
            fail(QStringLiteral("The router was not made within 15 s"));
            return 1;
        }
        if (options->user != u"none") {
            bool signedIn = false;
            bool done = false;
            const QString shopId =
                options->largeShop ? QString::number(LargeShopSeed::shopId) : QString();
            signInAs(options->user, shopId).then([&](bool result) {
                signedIn = result;
                done = true;
            });
            if (!waitUntil([&done] { return done; }, 15000) || !signedIn)
                return 1;
        }
        // "/" shows whatever the router picked for the session. Any other route waits for the
        // splash to decide first, or that decision would replace the page asked for.
        AppRouter *router = AppRouter::instance();
        const QString splash = QStringLiteral("/splash");
        if (options->route != u"/" && options->route != splash) {
            if (!waitUntil([router, &splash] { return router->location() != splash; }, 15000)) {
                fail(QStringLiteral("The splash did not leave within 15 s"));
                return 1;
            }
            router->go(options->route);
        }
        const QString expected = RouteState::fromLocation(options->route).location;
        const bool settled = waitUntil(
            [window, router] {
                QQuickItem *view = findRouterView(window->contentItem());
                const int key =
                    router->pages().constLast().toMap().value(QStringLiteral("key")).toInt();
                return view && !view->property("busy").toBool() &&
                       view->property("currentKey").toInt() == key;
            },
            15000);
        if (!settled) {
            fail(QStringLiteral("The page did not settle within 15 s"));
            return 1;
        }
        if (options->route != u"/" && router->location() != expected) {
            fail(QStringLiteral("%1 was redirected to %2 (signed-out pages need --user none)")
                     .arg(options->route, router->location()));
            return 1;
        }
    }
    for (const auto &[productId, quantity] : options->soldElsewhere) {
        if (!demoService ||
            !CatalogueStock::lowerStock(demoService->store(), productId, quantity)) {
            fail(QStringLiteral("Could not sell %1 of product %2 elsewhere")
                     .arg(quantity)
                     .arg(productId));
            return 1;
        }
    }
    for (const QString &objectName : options->clicks) {
        waitUntil([] { return false; }, 800);
        if (!clickItem(window, objectName))
            return 1;
    }
    // Let entrance animations and image loads settle before the picture is taken; the large
    // shop's lists take the in-process stand-in longer to answer.
    waitUntil([] { return false; }, options->largeShop ? 4000 : 1200);

    const QImage picture = window->grabWindow();
    if (picture.isNull() || !picture.save(options->outputPath)) {
        fail(QStringLiteral("Could not write %1").arg(options->outputPath));
        return 1;
    }
    std::printf("[Screenshot] %s (%dx%d)\n", qPrintable(options->outputPath), picture.width(),
                picture.height());
    return 0;
}
