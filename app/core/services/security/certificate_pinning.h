#pragma once

#include "platform/http/http_client.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

// Raised when the pin file cannot be read or has the wrong shape.
class PinConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Hosts whose TLS certificates are pinned, and for each the accepted pins: the base64 text of
// the SHA-256 digest of a certificate's DER bytes.
struct CertificatePinningConfig
{
    QStringList hosts;
    QHash<QString, QStringList> pins;

    // The pin file shipped with the application ("assets/certs/pins.json" in the program's
    // data folder). Throws PinConfigError.
    static CertificatePinningConfig loadFromAssets();
    static CertificatePinningConfig loadFromFile(const QString &path);
    // {"hosts": [...], "pins": {"host": [...]}}; throws PinConfigError.
    static CertificatePinningConfig fromJson(const QByteArray &json);
    static QString assetPath();

    static QString pinOf(const QSslCertificate &certificate);
};

// Installs the pin check on a client: every TLS connection to a listed host must present a
// certificate whose pin is among the host's pins, whether or not the platform trusts it (a
// pinned certificate is accepted even when the platform does not trust it). A host that is
// not listed keeps the platform's own decision. A mismatch refuses the connection.
class CertificatePinningAdapter
{
public:
    explicit CertificatePinningAdapter(std::optional<CertificatePinningConfig> config = {});

    // Loads the pin file on first use (when no configuration was given) and installs the check.
    // Does nothing when pinning is disabled. Throws PinConfigError.
    void applyTo(HttpClient &client, bool pinningEnabled);
    // The same check for a client made elsewhere; empty when pinning is disabled.
    HttpClient::TlsPeerCheck peerCheck(bool pinningEnabled);

    // The check of this build (pinning on in production), from a pin file read once; every
    // client that reaches the service's hosts installs it. Throws PinConfigError.
    static HttpClient::TlsPeerCheck buildPeerCheck();

    // The decision for one connection (chain: the peer's certificate first); see above.
    static bool accepts(const CertificatePinningConfig &config, const QString &host,
                        const QList<QSslCertificate> &chain, bool platformAccepted);

private:
    std::optional<CertificatePinningConfig> m_config;
};
