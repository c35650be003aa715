// Certificate pinning over real TLS connections to a local server.
#include "core/crash_reporting/crash_report_uploader.h"
#include "core/network/auth_token_manager.h"
#include "core/network/network_test_support.h"
#include "core/services/security/certificate_pinning.h"
#include "core/storage/auth_local_provider.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// A self-signed certificate for localhost and 127.0.0.1, valid 2020..2120; test use only.
const QByteArray pinningTestCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBWzCCAQGgAwIBAgIURHZcexA1UTOaCs+au9vskyONy+owCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTIwMDEwMTAwMDAwMFoYDzIxMjAwMTAx
MDAwMDAwWjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAR+Lxvawqt+QdXsCmIb2MGQ/Y0+8aJvSuINqdbpSA23ltmTObjX8LBW
m2IqTeiOckA4/z7uBw4IYdG9By2bZpOQoy8wLTAaBgNVHREEEzARgglsb2NhbGhv
c3SHBH8AAAEwDwYDVR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiB/GJ0U
iRB0fDrX7TAT/sLNp2ASjOYij/1rGBpqoDRckgIhAOWLOXuAXZPlIs5XA9ahtTY3
ORN8SvLy8KK/ZC9wMRnJ
-----END CERTIFICATE-----
)";
const QByteArray pinningTestKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg1R65/1q+rANnb8Vm
nC5IBAYgY0+npS9nJAVHSgdtT1mhRANCAAR+Lxvawqt+QdXsCmIb2MGQ/Y0+8aJv
SuINqdbpSA23ltmTObjX8LBWm2IqTeiOckA4/z7uBw4IYdG9By2bZpOQ
-----END PRIVATE KEY-----
)";

QSslCertificate pinningCertificate()
{
    return QSslCertificate(pinningTestCertificate, QSsl::Pem);
}

// Answers every request with 200 {} over TLS and counts the requests that reached it.
class TinyTlsServer
{
public:
    TinyTlsServer()
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(pinningCertificate());
        tls.setPrivateKey(QSslKey(pinningTestKey, QSsl::Ec, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(tls);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                const auto answer = [this, socket] {
                    m_received += socket->readAll();
                    if (!m_received.contains("\r\n\r\n"))
                        return;
                    m_received.clear();
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 2\r\nConnection: close\r\n\r\n{}");
                    socket->disconnectFromHost();
                };
                QObject::connect(socket, &QTcpSocket::readyRead, socket, answer);
                answer();
            }
        });
        listening = m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString url(const QString &host) const
    {
        return QStringLiteral("https://%1:%2/").arg(host).arg(m_server.serverPort());
    }

    bool listening = false;
    int requests = 0;

private:
    QSslServer m_server;
    QByteArray m_received;
};

} // namespace

TEST(CertificatePinning, DecisionTable)
{
    const QSslCertificate certificate = pinningCertificate();
    const QString pin = CertificatePinningConfig::pinOf(certificate);
    CertificatePinningConfig config;
    config.hosts = {QStringLiteral("api.example"), QStringLiteral("nopins.example")};
    config.pins.insert(QStringLiteral("api.example"), {QStringLiteral("other"), pin});

    struct Case
    {
        const char *name;
        QString host;
        bool platformAccepted;
        bool pinMatches;
        bool accepted;
    };
    const QList<Case> cases = {
        {"pinned host, trusted, pin matches", QStringLiteral("api.example"), true, true, true},
        {"pinned host, trusted, other pin", QStringLiteral("api.example"), true, false, false},
        {"pinned host, untrusted, pin matches", QStringLiteral("api.example"), false, true, true},
        {"pinned host, untrusted, other pin", QStringLiteral("api.example"), false, false, false},
        {"listed host without pins", QStringLiteral("nopins.example"), true, true, false},
        {"other host, trusted", QStringLiteral("cdn.example"), true, false, true},
        {"other host, untrusted", QStringLiteral("cdn.example"), false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QSslCertificate> chain{c.pinMatches ? certificate : QSslCertificate()};
        EXPECT_EQ(CertificatePinningAdapter::accepts(config, c.host, chain, c.platformAccepted),
                  c.accepted);
    }
}

TEST(CertificatePinning, PinFileShapes)
{
    const auto config = CertificatePinningConfig::fromJson(
        R"({"hosts":["api.example", 7],"pins":{"api.example":["p1", "p2"]}})");
    EXPECT_EQ(config.hosts, (QStringList{QStringLiteral("api.example"), QStringLiteral("7")}));
    EXPECT_EQ(config.pins.value(QStringLiteral("api.example")),
              (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    EXPECT_TRUE(CertificatePinningConfig::fromJson("{}").hosts.isEmpty());
    for (const char *bad : {"[]", "not json", R"({"hosts":"a"})", R"({"pins":{"a":"p"}})"})
        EXPECT_THROW(CertificatePinningConfig::fromJson(bad), PinConfigError) << bad;
    EXPECT_THROW(CertificatePinningConfig::loadFromFile(QStringLiteral("/nonexistent/pins.json")),
                 PinConfigError);
}

TEST(CertificatePinning, EveryTlsConnectionToAPinnedHostIsChecked)
{
    TinyTlsServer server;
    ASSERT_TRUE(server.listening);
    const QString pin = CertificatePinningConfig::pinOf(pinningCertificate());

    struct Case
    {
        const char *name;
        QString host;      // "localhost" is pinned, "127.0.0.1" is not
        bool trusted;      // the platform trusts the server's certificate
        QString pinOfHost; // the pin configured for localhost
        bool succeeds;
    };
    const QList<Case> cases = {
        {"trusted and pinned", QStringLiteral("localhost"), true, pin, true},
        {"trusted but another pin", QStringLiteral("localhost"), true, QStringLiteral("AAAA"),
         false},
        {"untrusted but pinned", QStringLiteral("localhost"), false, pin, true},
        {"untrusted and another pin", QStringLiteral("localhost"), false, QStringLiteral("AAAA"),
         false},
        {"unpinned host, trusted", QStringLiteral("127.0.0.1"), true, QStringLiteral("AAAA"), true},
        {"unpinned host, untrusted", QStringLiteral("127.0.0.1"), false, pin, false},
    };
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSslConfiguration tls = original;
        if (c.trusted)
            tls.addCaCertificate(pinningCertificate());
        QSslConfiguration::setDefaultConfiguration(tls);

        CertificatePinningConfig config;
        config.hosts = {QStringLiteral("localhost")};
        config.pins.insert(QStringLiteral("localhost"), {c.pinOfHost});
        const auto client = HttpClient::create({.baseUrl = server.url(c.host)});
        CertificatePinningAdapter(config).applyTo(*client, true);

        const int before = server.requests;
        const CallOutcome outcome = settleNow(client->get(QStringLiteral("/ping")));
        if (c.succeeds) {
            ASSERT_TRUE(outcome.response) << qPrintable(outcome.error->describe());
            EXPECT_EQ(server.requests, before + 1);
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->type, HttpErrorType::badCertificate);
            EXPECT_EQ(server.requests, before) << "refused before the request was sent";
        }
    }
    QSslConfiguration::setDefaultConfiguration(original);
}

TEST(CertificatePinning, RefreshAndCrashUploadClientsCheckThePinsToo)
{
    TinyTlsServer server;
    ASSERT_TRUE(server.listening);
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusted = original;
    trusted.addCaCertificate(pinningCertificate());
    QSslConfiguration::setDefaultConfiguration(trusted);

    CertificatePinningConfig config;
    config.hosts = {QStringLiteral("localhost")};
    config.pins.insert(QStringLiteral("localhost"), {QStringLiteral("AAAA")});
    CertificatePinningAdapter adapter(config);
    const QString url = server.url(QStringLiteral("localhost"));

    auto secrets = std::make_shared<MemorySecureStore>();
    auto session = std::make_shared<AuthLocalProvider>(secrets);
    UserSession signedIn;
    signedIn.accessToken = QStringLiteral("access");
    signedIn.refreshToken = QStringLiteral("refresh");
    signedIn.user.id = QStringLiteral("1");
    QCoro::waitFor(session->saveSession(signedIn, false));
    AuthTokenManager tokens(url, session, adapter.peerCheck(true));
    EXPECT_EQ(QCoro::waitFor(tokens.refreshAccessToken()), TokenRefreshResult::transientFailure);

    CrashReportUploader uploader(url, adapter.peerCheck(true));
    EXPECT_EQ(QCoro::waitFor(uploader.upload(CrashReport{}, QString())),
              CrashUploadOutcome::refused);

    EXPECT_EQ(server.requests, 0) << "both refused before a request was sent";
    QSslConfiguration::setDefaultConfiguration(original);
}

TEST(CertificatePinning, DisabledPinningReadsNoPinFile)
{
    const auto client = HttpClient::create({});
    // No configuration given and no pin file installed: reading it would throw.
    EXPECT_NO_THROW(CertificatePinningAdapter().applyTo(*client, false));
    EXPECT_THROW(CertificatePinningAdapter().applyTo(*client, true), PinConfigError);
    EXPECT_FALSE(CertificatePinningAdapter().peerCheck(false));
}
