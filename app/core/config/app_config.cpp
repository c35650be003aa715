/*
 * Serves the client's settings from build-time macros; only the development address can be
 * replaced at run time, and the environment name selects both base address and pinning.
 */
#include "core/config/app_config.h"

#include <QUrl>

QString AppConfig::environmentName()
{
    return QStringLiteral(QUILLO_ENVIRONMENT_NAME);
}

EnvironmentType AppConfig::environmentFor(const QString &environmentName)
{
    // Lower-casing lets "Production" match, while a short form such as "prod" still gives dev.
    return environmentName.toLower() == u"production" ? EnvironmentType::prod
                                                      : EnvironmentType::dev;
}

bool AppConfig::certificatePinningEnabled()
{
    return environment() == EnvironmentType::prod;
}

QString AppConfig::baseUrlFor(EnvironmentType environment)
{
    return environment == EnvironmentType::prod ? QString() : devBaseUrl();
}

QString AppConfig::devBaseUrl()
{
    const QString overridden = qEnvironmentVariable("QUILLO_API_BASE_URL");
    // A variable that is set but empty counts as unset.
    return overridden.isEmpty() ? QStringLiteral(QUILLO_DEV_BASE_URL) : overridden;
}

QString AppConfig::mediaOrigin()
{
    const QUrl base(devBaseUrl());
    QString origin = base.scheme() + QStringLiteral("://") + base.host();
    if (base.port() != -1)
        origin += u':' + QString::number(base.port());
    return origin;
}

QString AppConfig::supportEmail()
{
    return QStringLiteral(QUILLO_SUPPORT_EMAIL);
}

QString AppConfig::supportPhone()
{
    return QStringLiteral(QUILLO_SUPPORT_PHONE);
}

QString AppConfig::chatBaseUrl()
{
    return QStringLiteral(QUILLO_CHAT_BASE_URL);
}
