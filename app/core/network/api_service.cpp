/*
 * Builds and holds the HTTP client that remote calls share. The client appears on the first
 * client() call or when setEnvironment replaces it, and both go through createClient, which picks
 * the base address and attaches the interceptor chain. Select the environment first and then await
 * initialize(), as each setEnvironment call brings a client without the pinning check and clears
 * m_initialized.
 */
#include "core/network/api_service.h"

#include "core/di/service_registry.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/monitoring/monitoring_service.h"
#include "core/network/connection_status.h"
#include "core/network/interceptors/auth_interceptor.h"
#include "core/network/interceptors/connection_status_interceptor.h"
#include "core/network/interceptors/crash_breadcrumb_interceptor.h"
#include "core/network/interceptors/logging_interceptor.h"
#include "core/network/interceptors/monitoring_interceptor.h"
#include "core/network/interceptors/security_interceptor.h"
#include "core/network/interceptors/session_invalidation_interceptor.h"
#include "core/network/interceptors/token_refresh_interceptor.h"
#include "core/services/security/certificate_pinning.h"
#include "core/services/security/security_service.h"

namespace {
std::shared_ptr<ApiService> &apiServiceInstance()
{
    // Created on first use; returning it by reference lets instance() fill it and
    // resetForTesting() empty it.
    static std::shared_ptr<ApiService> instance;
    return instance;
}
} // namespace

std::shared_ptr<ApiService> ApiService::instance()
{
    std::shared_ptr<ApiService> &instance = apiServiceInstance();
    // The private constructor rules out make_shared, so the object is created with new.
    if (!instance)
        instance = std::shared_ptr<ApiService>(new ApiService());
    return instance;
}

void ApiService::resetForTesting()
{
    apiServiceInstance().reset();
}

std::shared_ptr<HttpClient> ApiService::client()
{
    if (!m_client)
        m_client = createClient();
    return m_client;
}

void ApiService::setEnvironment(EnvironmentType type)
{
    // Every type other than dev is treated as prod.
    m_environment = type == EnvironmentType::dev ? EnvironmentType::dev : EnvironmentType::prod;
    m_client = createClient();
    m_initialized = false;
}

void ApiService::configureFromAppConfig()
{
    setEnvironment(AppConfig::environment());
}

QCoro::Task<void> ApiService::initialize()
{
    if (m_initialized)
        co_return;
    if (m_environment != EnvironmentType::dev) {
        // An empty check means there is nothing to apply; the service still counts as initialized
        // afterwards.
        if (HttpClient::TlsPeerCheck check = CertificatePinningAdapter::buildPeerCheck())
            client()->setTlsPeerCheck(std::move(check));
    }
    m_initialized = true;
}

std::shared_ptr<HttpClient> ApiService::createClient()
{
    const QString baseUrl = m_environment == EnvironmentType::dev
                                ? AppConfig::baseUrlFor(EnvironmentType::dev)
                                : AppConfig::baseUrlFor(EnvironmentType::prod);
    // The client has to exist before its chain, since TokenRefreshInterceptor is given that client
    // to repeat requests on.
    std::shared_ptr<HttpClient> created = HttpClient::create(
        {.baseUrl = baseUrl, .connectTimeout = connectTimeout, .receiveTimeout = receiveTimeout});
    for (auto &interceptor : buildInterceptors(created))
        created->addInterceptor(std::move(interceptor));
    return created;
}

std::vector<std::shared_ptr<HttpInterceptor>>
ApiService::buildInterceptors(const std::shared_ptr<HttpClient> &client)
{
    auto &registry = ServiceRegistry::instance();
    // These are fetched while the client is built, so a service registered later does not reach an
    // existing chain.
    const auto monitoring = registry.get<MonitoringService>();
    const auto security = registry.get<SecurityService>();
    const auto breadcrumbs = registry.get<LastApiBreadcrumbStore>();
    return {
        std::make_shared<ConnectionStatusInterceptor>(ConnectionStatus::instance()),
        std::make_shared<SecurityInterceptor>(security),
        std::make_shared<AuthInterceptor>(),
        std::make_shared<CrashBreadcrumbInterceptor>(breadcrumbs),
        std::make_shared<MonitoringInterceptor>(monitoring),
        std::make_shared<LoggingInterceptor>(),
        std::make_shared<SessionInvalidationInterceptor>(),
        std::make_shared<TokenRefreshInterceptor>(client),
    };
}
