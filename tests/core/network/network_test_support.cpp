/*
 * Builds the surroundings in which network tests run: a secure store in memory, helpers that turn
 * a call into a value to inspect, and an environment that connects the app's services to a local
 * server or to a given address. The environment clears process-wide state, sets the base URL,
 * registers the services and only then initializes the API service. Tests sign in by saving a
 * session, make calls and read the counters, toasts and request log it gathers. Because the
 * registry, preferences and hooks are shared by the whole process, only one environment may exist
 * at a time.
 */
#include "network_test_support.h"

#include "auth/jwt_tokens.h"
#include "auth/request_auth.h"
#include "core/di/service_registry.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/monitoring/monitoring_service.h"
#include "core/network/api_service.h"
#include "core/network/auth_token_manager.h"
#include "core/services/security/device_identity_service.h"
#include "core/services/security/device_secure_storage.h"
#include "core/services/security/security_service.h"
#include "core/session/user_session.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "envelope.h"
#include "shared/user_role.h"

#include <QCoro/QCoroTimer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QTimer>

// The parameters are references: copy them before the first suspension.
QCoro::Task<std::optional<QString>> MemorySecureStore::read(const QString &keyRef)
{
    const QString key = keyRef;
    // The coroutine holds its own share of the flag, so after the wait it can ask whether the
    // store still exists. The flag has to be tested before any member is touched.
    const std::shared_ptr<bool> alive = m_alive;
    // Counted before the wait, so reads that later fail are included.
    ++reads;
    // Storage answers later, as the keychain does.
    QTimer delay;
    delay.start(5);
    co_await delay;
    if (!*alive || failReads)
        co_return std::nullopt;
    // A missing key yields an empty string inside the optional; nullopt is kept for a failed read.
    QString value = entries.value(key);
    co_return value;
}

QCoro::Task<bool> MemorySecureStore::write(const QString &keyRef, const QString &valueRef)
{
    const QString key = keyRef;
    const QString value = valueRef;
    const std::shared_ptr<bool> alive = m_alive;
    ++writes;
    QTimer delay;
    delay.start(5);
    co_await delay;
    // failWrites is looked at after the wait, so a test can still change the result of a write
    // that is under way.
    if (!*alive || failWrites)
        co_return false;
    entries.insert(key, value);
    co_return true;
}

QCoro::Task<bool> MemorySecureStore::remove(const QString &key)
{
    // Nothing is awaited here, so the entry is gone as soon as the call returns, and the key needs
    // no copy.
    entries.remove(key);
    co_return true;
}

// Turns the two ways a call can end into one value with either response or error set. Only
// HttpError is caught; another exception passes on to whoever awaits the result.
QCoro::Task<CallOutcome> settle(QCoro::Task<HttpResponse> call)
{
    CallOutcome outcome;
    try {
        outcome.response = co_await std::move(call);
    } catch (const HttpError &error) {
        outcome.error = error;
    }
    co_return outcome;
}

CallOutcome settleNow(QCoro::Task<HttpResponse> call)
{
    // waitFor runs an event loop until the task is done, so timers and sockets keep working while
    // the test blocks.
    return QCoro::waitFor(settle(std::move(call)));
}

NetworkTestEnvironment::NetworkTestEnvironment()
    : NetworkTestEnvironment(std::make_unique<DevServerFixture>(), QUrl())
{
}

// Leaves m_server null: there are no test routes and no store, so sign in with signInToService
// instead of signIn.
NetworkTestEnvironment::NetworkTestEnvironment(const QUrl &serviceBaseUrl)
    : NetworkTestEnvironment(nullptr, serviceBaseUrl)
{
}

NetworkTestEnvironment::NetworkTestEnvironment(std::unique_ptr<DevServerFixture> server,
                                               const QUrl &serviceBaseUrl)
    : m_server(std::move(server))
    , m_deviceStore(std::make_shared<MemorySecureStore>())
    , m_sessionSecrets(std::make_shared<MemorySecureStore>())
{
    // Leftovers of an earlier test go first, before anything below reads settings or registers a
    // service.
    JwtTokens::resetSettings();
    ServiceRegistry::instance().resetForTesting();
    ApiService::resetForTesting();
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
    const QUrl baseUrl = m_server ? m_server->baseUrl() : serviceBaseUrl;
    // Has to be set before the API service is configured further down.
    qputenv("QUILLO_API_BASE_URL", baseUrl.toString().toUtf8());
    if (m_server)
        addTestRoutes();

    auto &registry = ServiceRegistry::instance();
    registry.registerSingleton<MonitoringService>(
        [] { return std::make_shared<MonitoringService>(); });
    registry.registerSingleton<LastApiBreadcrumbStore>(
        [] { return std::make_shared<LastApiBreadcrumbStore>(); });
    // The factories capture shared pointers and not this, because the registry that holds them
    // belongs to the process and not to this object.
    const auto deviceStore = m_deviceStore;
    registry.registerSingleton<SecurityService>([deviceStore] {
        return std::make_shared<SecurityService>(std::make_shared<DeviceIdentityService>(
            std::make_shared<DeviceSecureStorage>(deviceStore)));
    });
    // Made here instead of inside the factory, so the sign-in helpers write to the same session
    // object that the services resolve.
    m_session = std::make_shared<AuthLocalProvider>(m_sessionSecrets);
    const auto session = m_session;
    registry.registerSingleton<AuthLocalProvider>([session] { return session; });
    m_tokens = std::make_shared<AuthTokenManager>(baseUrl.toString(), m_session);
    const auto tokens = m_tokens;
    registry.registerSingleton<AuthTokenManager>([tokens] { return tokens; });
    // The callbacks write into this object, which therefore has to outlive their use.
    m_tokens->setOnSessionInvalidated([this] { ++invalidations; });
    m_tokens->setOnTokensRefreshed([this](const QString &accessToken, const QString &) {
        refreshedAccessTokens.append(accessToken);
    });

    m_api = ApiService::instance();
    const auto api = m_api;
    registry.registerSingleton<ApiService>([api] {
        api->configureFromAppConfig();
        return api;
    });
    // The result is dropped on purpose: the call makes sure the factory, and with it
    // configureFromAppConfig, has run before initialize.
    registry.get<ApiService>();
    QCoro::waitFor(m_api->initialize());

    NetworkUiHooks::setToastHandler([this](const QString &message, NetworkToastType type) {
        toasts.append({message, type});
    });
}

void NetworkTestEnvironment::addTestRoutes()
{
    // The handlers keep a reference to the store of the server they are added to, so both go away
    // together.
    DemoStore &store = m_server->store();
    m_server->server().addRoute(
        HttpMethod::Get, QStringLiteral("/test/protected"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            return Envelope::ok(QJsonObject{{QStringLiteral("userId"), auth.userId()},
                                            {QStringLiteral("shopId"), auth.shopId()}});
        });
    m_server->server().addRoute(
        HttpMethod::Post, QStringLiteral("/test/upload"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            // Size and hash let a test verify that an upload arrived unchanged without sending the
            // bytes back.
            return Envelope::ok(QJsonObject{
                {QStringLiteral("bytes"), request.body.size()},
                {QStringLiteral("sha256"),
                 QString::fromLatin1(
                     QCryptographicHash::hash(request.body, QCryptographicHash::Sha256).toHex())}});
        });
}

NetworkTestEnvironment::~NetworkTestEnvironment()
{
    // The handler captures this, so it is removed first. The members are destroyed only after this
    // body, so the server and the stores still exist while the shared services are reset.
    NetworkUiHooks::setToastHandler({});
    JwtTokens::resetSettings();
    ApiService::resetForTesting();
    ServiceRegistry::instance().resetForTesting();
    SharedPref::resetForTesting();
}

std::shared_ptr<HttpClient> NetworkTestEnvironment::client() const
{
    return m_api->client();
}

void NetworkTestEnvironment::signIn(const QString &userId, const QString &shopId,
                                    const QStringList &shopIds)
{
    // Needs the environment's own server, as both the user record and the tokens come from its
    // store.
    const auto record = m_server->store().get(QStringLiteral("users"), userId);
    if (!record)
        throw std::runtime_error("unknown demo user");
    const auto pair = JwtTokens::issueSession(m_server->store(), *record, shopId);
    if (!pair)
        throw std::runtime_error("no session issued");
    saveSession(userId, record->value(QStringLiteral("name")).toString(), *pair, shopId, shopIds);
}

void NetworkTestEnvironment::signInToService(const QString &userId, const QString &shopId,
                                             const QStringList &shopIds)
{
    // Without a store the access token is signed right here, with a fixed role and the usual
    // lifetime. There is no refresh token.
    const auto lifetime = JwtTokens::settings().accessLifetime;
    const JwtTokens::Pair pair{
        .accessToken = JwtTokens::sign({{QStringLiteral("typ"), QStringLiteral("access")},
                                        {QStringLiteral("userId"), userId},
                                        {QStringLiteral("role"), QStringLiteral("SHOP_ADMIN")},
                                        {QStringLiteral("shopId"), shopId}},
                                       lifetime),
        .refreshToken = QString()};
    saveSession(userId, QStringLiteral("User ") + userId, pair, shopId, shopIds);
}

void NetworkTestEnvironment::saveSession(const QString &userId, const QString &name,
                                         const JwtTokens::Pair &tokens, const QString &shopId,
                                         const QStringList &shopIds)
{
    UserSession session;
    session.accessToken = tokens.accessToken;
    session.refreshToken = tokens.refreshToken;
    session.user.id = userId;
    session.user.name = name;
    session.user.role = UserRole::shopAdmin;
    // An empty id leaves the shop unset instead of storing an empty text.
    if (!shopId.isEmpty())
        session.user.shopId = shopId;
    session.pinRequired = false;
    for (const QString &id : shopIds)
        session.shops.append({id, QStringLiteral("Shop ") + id, QStringLiteral("ACTIVE")});
    QCoro::waitFor(m_session->saveSession(session, false));
}

void NetworkTestEnvironment::setAccessToken(const QString &token)
{
    QCoro::waitFor(m_session->updateTokens(token, QString()));
}

QString NetworkTestEnvironment::expiredAccessToken(const QString &userId)
{
    // The negative lifetime puts the expiry a minute into the past, while the token is otherwise
    // signed as usual.
    return JwtTokens::sign(
        {{QStringLiteral("typ"), QStringLiteral("access")}, {QStringLiteral("userId"), userId}},
        std::chrono::seconds(-60));
}

void NetworkTestEnvironment::stopServer()
{
    // The log is copied before the server is destroyed, so requestsTo keeps working afterwards.
    // Call this once, and only where the environment has its own server.
    m_requestsAfterStop = m_server->server().requestLog();
    m_server.reset();
}

QList<DevRequest> NetworkTestEnvironment::requestsTo(const QString &path) const
{
    QList<DevRequest> matching;
    const QList<DevRequest> log = m_server ? m_server->server().requestLog() : m_requestsAfterStop;
    for (const DevRequest &request : log) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}
