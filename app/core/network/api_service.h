#pragma once

#include "core/config/app_config.h"
#include "platform/http/http_client.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <vector>

// Owns the one REST client through which every remote data source talks to the service: the
// selected environment's base address, 60 s connect and receive time-outs, and the fixed
// chain of eight interceptors (the connection status, device headers, bearer and shop headers,
// crash breadcrumbs, monitoring, logging and toasts, sign-out on lost shop access, token
// refresh and repeat).
class ApiService
{
public:
    // The process-wide instance; the first call creates it with the development environment.
    // The registry's ApiService is this same object.
    static std::shared_ptr<ApiService> instance();

    // The client; built on first read.
    std::shared_ptr<HttpClient> client();
    EnvironmentType environment() const { return m_environment; }
    bool isInitialized() const { return m_initialized; }

    // Selects the environment and builds a new client at once; initialize() must run again.
    // Calls under way finish on the old client.
    void setEnvironment(EnvironmentType type);
    // setEnvironment with the build's environment.
    void configureFromAppConfig();
    // Once per client: applies certificate pinning outside development when the
    // configuration asks for it.
    QCoro::Task<void> initialize();

    // The eight interceptors in chain order; the last one repeats requests on client.
    std::vector<std::shared_ptr<HttpInterceptor>>
    buildInterceptors(const std::shared_ptr<HttpClient> &client);

    static constexpr std::chrono::milliseconds connectTimeout{60000};
    static constexpr std::chrono::milliseconds receiveTimeout{60000};

    // Drops the process-wide instance, so a test starts as a fresh process does.
    static void resetForTesting();

private:
    ApiService() = default;
    std::shared_ptr<HttpClient> createClient();

    EnvironmentType m_environment = EnvironmentType::dev;
    std::shared_ptr<HttpClient> m_client;
    bool m_initialized = false;
};
