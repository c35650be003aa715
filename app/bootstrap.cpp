#include "bootstrap.h"

#include "core/crash_reporting/app_bloc_observer.h"
#include "core/crash_reporting/crash_reporting_service.h"
#include "core/crash_reporting/crash_screen_tracker.h"
#include "core/crash_reporting/firebase_crashlytics_service.h"
#include "core/crash_reporting/firebase_initializer.h"
#include "core/di/injection_container.h"
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/monitoring/monitoring_service.h"
#include "core/network/api_service.h"
#include "core/services/app_system_ui.h"
#include "core/services/printer/printer_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "core/sync/sync_manager.h"
#include "core/theme/app_fonts.h"
#include "core/theme/vendor_theme.h"
#include "core/widgets/app_snackbar.h"
#include "feature_registrations.h"
#include "platform/async/detach.h"
#include "platform/state/cubit_base.h"

QCoro::Task<void> bootstrap()
{
    // The built-in fonts, before any view lays out text.
    AppFonts::install();
    co_await AppSystemUi::configure();
    // Errors of state holders made from here on become crash reports.
    CubitBase::setObserver(&AppBlocObserver::instance());
    co_await FirebaseCrashlyticsService::initialize();
    CrashScreenTracker::ensureInitial();
    co_await FirebaseInitializer::initialize();
    co_await setupDependencyInjections();
    showNetworkMessagesAsToasts();
    co_await sl<ApiService>()->initialize();
    // No setting may be read before the settings store is open.
    co_await SharedPref::load();
    // The last printer reconnects alongside the rest of start-up; it never fails.
    detach(sl<PrinterService>()->reconnectOnBoot());
    // The stored session into memory (moving keys of earlier installs), then the first state.
    co_await sl<AuthLocalProvider>()->warmUp();
    co_await sl<AuthStatusCubit>()->checkSession();
    co_await initializePlatformServices();
    initVendorTheme();
    // The root view's language: the registry makes the holder (reading the stored choice) and
    // every text of every view follows it from the first frame on.
    AppLanguage::instance().follow(sl<LanguageCubit>().get());
    sl<MonitoringService>()->usageTracker().start();
}

QCoro::Task<void> initializePlatformServices()
{
    (void)sl<MonitoringService>();
    co_await SyncManager::initialize();
    // Reports left from earlier runs, each tried once.
    co_await sl<CrashReportingService>()->flushQueue();
}
