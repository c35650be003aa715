#pragma once

#include "auth/jwt_tokens.h"
#include "core/network/network_ui_hooks.h"
#include "core/storage/secure_key_value_store.h"
#include "platform/http/http_client.h"
#include "testing/dev_server_fixture.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class AuthLocalProvider;
class AuthTokenManager;
class ApiService;

// Secure storage in memory; counts writes and can be told to fail.
class MemorySecureStore : public SecureKeyValueStore
{
public:
    ~MemorySecureStore() override { *m_alive = false; }

    QCoro::Task<std::optional<QString>> read(const QString &key) override;
    QCoro::Task<bool> write(const QString &key, const QString &value) override;
    QCoro::Task<bool> remove(const QString &key) override;

    QHash<QString, QString> entries;
    int reads = 0;
    int writes = 0;
    bool failReads = false;
    bool failWrites = false;

private:
    // A read or write still waiting when the store goes (a test ended mid-call) ends without
    // touching it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

struct ShownToast
{
    QString message;
    NetworkToastType type;
    bool operator==(const ShownToast &) const = default;
};

// The outcome of one call: the answer, or the transport error.
struct CallOutcome
{
    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
};

// Runs a call to its end without throwing.
QCoro::Task<CallOutcome> settle(QCoro::Task<HttpResponse> call);
CallOutcome settleNow(QCoro::Task<HttpResponse> call);

// The REST client wired as at start-up, against the in-process stand-in service: the registry
// with the monitoring, breadcrumb, security, session store and token manager singletons, the
// client's interceptors, toasts captured, session invalidations counted. Adds two guarded test
// routes: GET "/test/protected" and POST "/test/upload". Benchmarks may instead point it at a
// stand-in running as its own process; server() and the request log are then not there.
class NetworkTestEnvironment
{
public:
    NetworkTestEnvironment();
    explicit NetworkTestEnvironment(const QUrl &serviceBaseUrl);
    ~NetworkTestEnvironment();

    DevServerFixture &server() { return *m_server; }
    std::shared_ptr<ApiService> api() const { return m_api; }
    std::shared_ptr<HttpClient> client() const;
    std::shared_ptr<AuthLocalProvider> session() const { return m_session; }
    std::shared_ptr<AuthTokenManager> tokens() const { return m_tokens; }
    MemorySecureStore &deviceStore() { return *m_deviceStore; }

    // Signs in the demo user with that id through the service's own token issuer; shopId is
    // the active shop ("" for none).
    void signIn(const QString &userId, const QString &shopId, const QStringList &shopIds = {});
    // The same against a stand-in running as its own process: an access token signed with the
    // stand-in's development secret and no refresh token, so the session lasts one token life.
    void signInToService(const QString &userId, const QString &shopId,
                         const QStringList &shopIds = {});
    // Replaces the stored access token (e.g. with one that is already expired).
    void setAccessToken(const QString &token);

    // A token of the stand-in for the user that expired a minute ago.
    static QString expiredAccessToken(const QString &userId);

    // Stops the stand-in service: later calls find nothing listening.
    void stopServer();

    QList<ShownToast> toasts;
    int invalidations = 0;
    QList<QString> refreshedAccessTokens;

    // Requests of the log on one path.
    QList<DevRequest> requestsTo(const QString &path) const;

private:
    NetworkTestEnvironment(std::unique_ptr<DevServerFixture> server, const QUrl &serviceBaseUrl);
    void addTestRoutes();
    void saveSession(const QString &userId, const QString &name, const JwtTokens::Pair &tokens,
                     const QString &shopId, const QStringList &shopIds);

    std::unique_ptr<DevServerFixture> m_server;
    std::shared_ptr<MemorySecureStore> m_deviceStore;
    std::shared_ptr<MemorySecureStore> m_sessionSecrets;
    std::shared_ptr<AuthLocalProvider> m_session;
    std::shared_ptr<AuthTokenManager> m_tokens;
    std::shared_ptr<ApiService> m_api;
    QList<DevRequest> m_requestsAfterStop;
};
