#pragma once

#include <QString>

enum class EnvironmentType { dev, prod };

// The build's configuration: which REST service the client talks to, whether certificate pinning
// applies, and the support contacts. QUILLO_API_BASE_URL, when set, replaces the development base
// address at run time (the scripts and tests point the client at the local stand-in service).
class AppConfig
{
public:
    // The environment name fixed at build time ("development" in this build).
    static QString environmentName();
    // prod when the lower-cased name is "production", dev for any other name.
    static EnvironmentType environmentFor(const QString &environmentName);
    static EnvironmentType environment() { return environmentFor(environmentName()); }
    static bool certificatePinningEnabled();

    // Base address of the REST service for an environment: the development address ends in
    // "/api/v1/"; production has none and gives "".
    static QString baseUrlFor(EnvironmentType environment);
    static QString baseUrl() { return baseUrlFor(environment()); }
    static QString devBaseUrl();

    // Scheme, host and port of the development address, whatever the environment.
    static QString mediaOrigin();

    static QString supportEmail();
    static QString supportPhone();
    static QString chatBaseUrl();
};
