#include "auth_ui_environment.h"

#include "auth/jwt_tokens.h"
#include "core/di/service_registry.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/monitoring/monitoring_service.h"
#include "core/network/api_service.h"
#include "core/network/auth_token_manager.h"
#include "core/router/app_router.h"
#include "core/services/security/device_identity_service.h"
#include "core/services/security/device_secure_storage.h"
#include "core/services/security/security_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/secure_key_value_store.h"
#include "core/storage/shared_pref.h"
#include "core/widgets/app_snackbar.h"
#include "feature_registrations.h"
#include "features/auth/data/datasources/auth_remote_provider.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/app_paths.h"
#include "platform/testing/test_wait.h"
#include "ui/kit/kit_scene.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace auth_ui_detail {
// The phone is taken by value because the coroutine outlives the call expression; the result is a
// pointer that the caller keeps valid until the task ends. It stays empty on a refusal or an
// exception, and both are recorded as test failures.
QCoro::Task<void> signInDemo(QString phone, std::optional<UserSession> *result)
{
    try {
        LoginRequestModel request{.identifier = phone, .password = QStringLiteral("Demo@1234")};
        const Either<Failure, UserSession> answer = co_await sl<LoginUseCase>()->call(request);
        if (answer.isRight())
            *result = answer.rightValue();
        else
            ADD_FAILURE() << "sign-in failed: " << answer.leftValue().message.toStdString();
    } catch (const std::exception &error) {
        ADD_FAILURE() << "sign-in failed: " << error.what();
    }
}

// Secrets in memory, answered on a later turn of the event loop as the keychain does.
class MemorySecrets : public SecureKeyValueStore
{
public:
    QCoro::Task<std::optional<QString>> read(const QString &keyRef) override
    {
        // Copied before the first suspension: the caller's string may be gone when the coroutine
        // resumes.
        const QString key = keyRef;
        co_await answerLater();
        // A missing entry reads as empty; none would mean that storage failed.
        QString value = m_entries.value(key);
        co_return value;
    }
    QCoro::Task<bool> write(const QString &keyRef, const QString &valueRef) override
    {
        // Both arguments are copied for the same reason as in read().
        const QString key = keyRef;
        const QString value = valueRef;
        co_await answerLater();
        m_entries.insert(key, value);
        co_return true;
    }
    QCoro::Task<bool> remove(const QString &key) override
    {
        // Nothing suspends before the key is used, so this one needs no copy.
        m_entries.remove(key);
        co_return true;
    }

private:
    static QCoro::Task<void> answerLater()
    {
        QTimer delay;
        delay.setSingleShot(true);
        // Even 1 ms makes the caller resume from the event loop, so code that wrongly counts on an
        // immediate answer shows up in tests.
        delay.start(1);
        co_await delay;
    }

    // Belongs to this object alone: two stores do not see each other's entries.
    QHash<QString, QString> m_entries;
};

// Global because a Qt message handler is a plain function and cannot carry an object.
QStringList loggedCodes;
QtMessageHandler previousHandler = nullptr;

// The stand-in writes "One-time code ...: 123456" to its log; a developer reads it there.
void captureOneTimeCodes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The six digits must follow a colon and a space and end the message: "One-time code for
    // login: 123456" gives "123456", while a seven-digit number there does not match.
    static const QRegularExpression code(QStringLiteral("One-time code .*: ([0-9]{6})$"));
    if (const auto match = code.match(message); match.hasMatch())
        loggedCodes.append(match.captured(1));
    // Passed on, so that capturing a code does not silence the log.
    if (previousHandler)
        previousHandler(type, context, message);
}

// Registers a use case whose only constructor argument is the AuthRepository. The repository is
// looked up when the factory runs, not when it is registered.
template <typename UseCase> void registerUiUseCase(ServiceRegistry &registry)
{
    registry.registerFactory<UseCase>(
        [] { return std::make_shared<UseCase>(sl<AuthRepository>()); });
}
} // namespace auth_ui_detail

AuthUiEnvironment::AuthUiEnvironment()
    : m_server(std::make_unique<DevServerFixture>())
{
    namespace d = auth_ui_detail;
    // Codes from an earlier environment would otherwise be returned by lastOneTimeCode().
    d::loggedCodes.clear();
    d::previousHandler = qInstallMessageHandler(&d::captureOneTimeCodes);

    // The singletons outlive a single test, so they are reset before anything below registers or
    // reads them.
    JwtTokens::resetSettings();
    AppRouter::resetForTesting();
    ServiceRegistry::instance().resetForTesting();
    ApiService::resetForTesting();
    // Every test starts from an empty settings file, whatever the tests before it stored (a
    // chosen shop or language would change what the screens show).
    SharedPref::resetForTesting();
    QFile::remove(AppPaths::preferencesFile());
    QCoro::waitFor(SharedPref::load());
    // Must be set before the ApiService factory configures the client from the app configuration.
    // The address is known by now because the server is built in the initializer list.
    qputenv("QUILLO_API_BASE_URL", m_server->baseUrl().toString().toUtf8());

    auto &registry = ServiceRegistry::instance();
    registry.registerSingleton<MonitoringService>(
        [] { return std::make_shared<MonitoringService>(); });
    registry.registerSingleton<LastApiBreadcrumbStore>(
        [] { return std::make_shared<LastApiBreadcrumbStore>(); });
    // The device identity gets a secret store of its own, separate from the one that the
    // AuthLocalProvider uses below.
    registry.registerSingleton<SecurityService>([] {
        return std::make_shared<SecurityService>(std::make_shared<DeviceIdentityService>(
            std::make_shared<DeviceSecureStorage>(std::make_shared<d::MemorySecrets>())));
    });
    registry.registerSingleton<ApiService>([] {
        const auto api = ApiService::instance();
        // Configured inside the factory, so whoever resolves the service first gets a client that
        // already has its base address.
        api->configureFromAppConfig();
        return api;
    });
    registry.registerSingleton<AuthLocalProvider>(
        [] { return std::make_shared<AuthLocalProvider>(std::make_shared<d::MemorySecrets>()); });
    registry.registerSingleton<AuthTokenManager>([] {
        // Reads the base address from the client's options; resolving ApiService here makes sure
        // that they have been filled in.
        return std::make_shared<AuthTokenManager>(sl<ApiService>()->client()->options().baseUrl,
                                                  sl<AuthLocalProvider>());
    });
    registry.registerFactory<AuthRemoteProvider>([] {
        // The shop id is passed as a function, so it is looked up when needed and can follow a
        // sign-in or a change of shop.
        return std::make_shared<AuthRemoteProvider>(
            sl<ApiService>(), [] { return sl<AuthLocalProvider>()->activeShopId(); });
    });
    registry.registerFactory<AuthRepository>([] {
        // The repository comes from a factory, but the local provider and the token manager in it
        // are singletons, so repositories share one set of session data.
        return std::make_shared<AuthRepositoryImpl>(sl<AuthRemoteProvider>(),
                                                    sl<AuthLocalProvider>(), sl<AuthTokenManager>(),
                                                    sl<SecurityService>());
    });
    d::registerUiUseCase<CheckSessionUseCase>(registry);
    d::registerUiUseCase<LogoutUseCase>(registry);
    d::registerUiUseCase<LoginUseCase>(registry);
    d::registerUiUseCase<RegisterUseCase>(registry);
    d::registerUiUseCase<VerifyOtpUseCase>(registry);
    d::registerUiUseCase<SendOtpUseCase>(registry);
    d::registerUiUseCase<VerifyResetOtpUseCase>(registry);
    d::registerUiUseCase<ForgotPasswordUseCase>(registry);
    d::registerUiUseCase<ResetPasswordUseCase>(registry);
    registry.registerSingleton<AuthStatusCubit>([] {
        return std::make_shared<AuthStatusCubit>(
            callOf(sl<CheckSessionUseCase>()), sl<AuthLocalProvider>(), callOf(sl<LogoutUseCase>()),
            sl<AuthTokenManager>());
    });
    // The Register tab's shop form, and the dashboard that a sign-in lands on (with its profile
    // tab).
    configureDashboardDI();
    configureProfileDI();
    configureSellersDI();
    configureShopsDI();
    configureHelpSupportDI();
    configureNotificationsDI();
    // The dashboard's products, customers, purchases, credit, invoices, reports, delivery and sale
    // tabs and the selling list (a sale reads the shop's receipt settings), and the homes of the
    // delivery staff and the customers.
    configureProductsDI();
    configureCustomersDI();
    configurePurchasesDI();
    configureCreditDI();
    configureInvoicesDI();
    configureReportsDI();
    configureSellingListDI();
    configureReceiptSettingsDI();
    configureDeliveryDI();
    configureCustomerPortalDI();
    configurePosDI();
    // The stock transfer and stock received tabs.
    configureStockTransferDI();
    configureStockReceivedDI();
    // The order matters: the client is ready before the session check, and the check has finished
    // before the router is created, so the router starts from a known session state.
    QCoro::waitFor(sl<ApiService>()->initialize());
    QCoro::waitFor(sl<AuthStatusCubit>()->checkSession());
    createAppRouter();
}

AuthUiEnvironment::~AuthUiEnvironment()
{
    // The server is a member and is destroyed after this body, so it still runs while the client's
    // parts are reset.
    KitScene::dismissToast();
    AppRouter::resetForTesting();
    ApiService::resetForTesting();
    ServiceRegistry::instance().resetForTesting();
    SharedPref::resetForTesting();
    JwtTokens::resetSettings();
    // Comes last, so messages from the resets above still pass through the capture. The handler
    // must not stay installed, or the next environment would save it as its own previous handler
    // and call itself without end.
    qInstallMessageHandler(auth_ui_detail::previousHandler);
}

AuthStatusCubit &AuthUiEnvironment::session() const
{
    return *sl<AuthStatusCubit>();
}

AppRouter &AuthUiEnvironment::router() const
{
    return *AppRouter::instance();
}

bool AuthUiEnvironment::signInDemoOwner()
{
    return signInDemo(QStringLiteral("9876543210"), QStringLiteral("/dashboard"));
}

bool AuthUiEnvironment::signInDemoSeller()
{
    return signInDemo(QStringLiteral("9876543212"), QStringLiteral("/dashboard"));
}

bool AuthUiEnvironment::signInDemoDelivery()
{
    return signInDemo(QStringLiteral("9876543213"), QStringLiteral("/delivery-dashboard"));
}

bool AuthUiEnvironment::signInDemoCustomer()
{
    return signInDemo(QStringLiteral("9876543214"), QStringLiteral("/customer-dashboard"));
}

bool AuthUiEnvironment::signOut()
{
    // Runs the event loop until the logout has finished; the router's move to the sign-in page is
    // then waited for separately.
    QCoro::waitFor(session().logout());
    return TestWait::until([&] { return router().location() == "/login"; });
}

bool AuthUiEnvironment::signInDemo(const QString &phone, const QString &home)
{
    std::optional<UserSession> signedIn;
    // Qualified because the plain name would find this member function instead.
    QCoro::waitFor(auth_ui_detail::signInDemo(phone, &signedIn));
    if (!signedIn)
        return false;
    // The use case only returns the session. This call makes it the current one, and the router's
    // move to the home page follows from it.
    session().loginCompleted(*signedIn);
    return TestWait::until([&] { return router().location() == home; });
}

QString AuthUiEnvironment::lastOneTimeCode()
{
    // Codes pile up in the order they were logged, so the last entry is the newest.
    return auth_ui_detail::loggedCodes.isEmpty() ? QString() : auth_ui_detail::loggedCodes.last();
}

QString AuthUiEnvironment::currentToast()
{
    const auto *toast = AppSnackbar::instance().current();
    return toast ? toast->message() : QString();
}

bool AuthUiEnvironment::waitForToast(const QString &message)
{
    return TestWait::until([&] { return currentToast() == message; });
}

bool AuthUiEnvironment::waitUntilSettled(const KitScene &scene) const
{
    // The view applies a router change later and with a transition. It counts as settled when it
    // is not busy and both the top page's key and the depth match the router, which must have at
    // least one page.
    return TestWait::until([&] {
        const QQuickItem *view = scene.shown(QStringLiteral("routerView"));
        if (!view || view->property("busy").toBool())
            return false;
        const int topKey = router().pages().constLast().toMap().value("key").toInt();
        return view->property("currentKey").toInt() == topKey &&
               view->property("depth").toInt() == router().depth();
    });
}
