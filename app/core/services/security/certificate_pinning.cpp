/*
 * Decides whether a TLS connection's certificate is acceptable by comparing its digest with a
 * configured list. The configuration is given to the adapter or parsed from the JSON pin file when
 * a check is first wanted. peerCheck() wraps it in a function that an HttpClient calls with the
 * host, the certificate chain and the platform's verdict; accepts() makes the decision and holds
 * no state. Errors in the file surface as PinConfigError while the check is being made, before a
 * client gets it.
 */
#include "core/services/security/certificate_pinning.h"

#include "core/config/app_config.h"
#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPinning, "network")

namespace {
// Entries that are not strings are turned into text rather than rejected: true becomes "true", an
// object or array its compact JSON. Numbers get QString::number's six significant digits, so
// 1234567 becomes "1.23457e+06".
QString pinningValueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull())
        return QStringLiteral("null");
    return QString::fromUtf8(value.isObject()
                                 ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
}
} // namespace

QString CertificatePinningConfig::assetPath()
{
    // Resolved against the executable's folder, not the working directory, so it does not matter
    // where the program is started from.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("data/assets/certs/pins.json"));
}

CertificatePinningConfig CertificatePinningConfig::loadFromAssets()
{
    return loadFromFile(assetPath());
}

CertificatePinningConfig CertificatePinningConfig::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PinConfigError(QStringLiteral("The pin file %1 cannot be read: %2")
                                 .arg(path, file.errorString())
                                 .toStdString());
    return fromJson(file.readAll());
}

CertificatePinningConfig CertificatePinningConfig::fromJson(const QByteArray &json)
{
    // Malformed JSON yields a null document, so it ends in the same exception as valid JSON of
    // another shape.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        throw PinConfigError("The pin file is not a JSON object");
    const QJsonObject root = document.object();
    CertificatePinningConfig config;

    const QJsonValue hosts = root.value(QStringLiteral("hosts"));
    // A missing or null key counts as empty, while a value of the wrong type throws. "{}" is thus
    // a valid file that lists no host.
    if (!hosts.isUndefined() && !hosts.isNull()) {
        if (!hosts.isArray())
            throw PinConfigError("The pin file's \"hosts\" is not an array");
        for (const QJsonValue &host : hosts.toArray())
            config.hosts.append(pinningValueText(host));
    }
    const QJsonValue pins = root.value(QStringLiteral("pins"));
    if (!pins.isUndefined() && !pins.isNull()) {
        if (!pins.isObject())
            throw PinConfigError("The pin file's \"pins\" is not an object");
        const QJsonObject byHost = pins.toObject();
        // Pins are kept even for a host missing from "hosts", but accepts() looks at the host list
        // first, so they have no effect there.
        for (auto it = byHost.begin(); it != byHost.end(); ++it) {
            if (!it.value().isArray())
                throw PinConfigError(
                    QStringLiteral("The pins of %1 are not an array").arg(it.key()).toStdString());
            QStringList list;
            for (const QJsonValue &pin : it.value().toArray())
                list.append(pinningValueText(pin));
            config.pins.insert(it.key(), list);
        }
    }
    return config;
}

QString CertificatePinningConfig::pinOf(const QSslCertificate &certificate)
{
    // The digest covers the whole certificate, not just its public key. A renewed certificate
    // therefore has a new pin even when its key is unchanged, and the pin file must list it before
    // the server switches. The 32 digest bytes give 44 base64 characters.
    return QString::fromLatin1(
        QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toBase64());
}

CertificatePinningAdapter::CertificatePinningAdapter(std::optional<CertificatePinningConfig> config)
    : m_config(std::move(config))
{
}

void CertificatePinningAdapter::applyTo(HttpClient &client, bool pinningEnabled)
{
    // With pinning disabled the check is empty, and the client keeps whatever check it had.
    if (HttpClient::TlsPeerCheck check = peerCheck(pinningEnabled))
        client.setTlsPeerCheck(std::move(check));
}

HttpClient::TlsPeerCheck CertificatePinningAdapter::peerCheck(bool pinningEnabled)
{
    if (!pinningEnabled)
        return {};
    // The loaded configuration stays in the adapter for later calls. If loading throws, the member
    // remains unset and the next call reads the file again.
    if (!m_config)
        m_config = CertificatePinningConfig::loadFromAssets();
    // The function owns a copy of the configuration, so it may outlive the adapter and is
    // unaffected by it afterwards.
    return [config = *m_config](const QString &host, const QList<QSslCertificate> &chain,
                                bool platformAccepted) {
        const bool accepted = accepts(config, host, chain, platformAccepted);
        if (!accepted)
            qCWarning(lcPinning).noquote()
                << "[CertificatePinning] Refused the certificate of" << host;
        return accepted;
    };
}

HttpClient::TlsPeerCheck CertificatePinningAdapter::buildPeerCheck()
{
    // Static, so the configuration loaded by the first call serves the later ones; a changed pin
    // file takes effect at the next program start.
    static CertificatePinningAdapter adapter;
    return adapter.peerCheck(AppConfig::certificatePinningEnabled());
}

bool CertificatePinningAdapter::accepts(const CertificatePinningConfig &config, const QString &host,
                                        const QList<QSslCertificate> &chain, bool platformAccepted)
{
    // An exact, case-sensitive comparison: an entry for a domain does not cover its subdomains.
    if (!config.hosts.contains(host))
        return platformAccepted;
    // A listed host without pins, or a peer that sent no certificate, is refused whatever the
    // platform decided.
    const QStringList pins = config.pins.value(host);
    if (pins.isEmpty() || chain.isEmpty())
        return false;
    // Just the peer's own certificate is compared; the pin of an issuer further up the chain does
    // not match.
    return pins.contains(CertificatePinningConfig::pinOf(chain.first()));
}
