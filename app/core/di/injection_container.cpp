/*
 * Registers how the app's shared services are created and wires up crash reporting. The core and
 * printer services are built by their callbacks when they are looked up. configureCoreDI already
 * runs configurePrinterDI, and calling both would register the same types twice, which the
 * registry answers with an error. configureCrashReportingDI has to follow configureCoreDI, because
 * it looks up the breadcrumb store straight away and builds its objects at once.
 */
#include "core/di/injection_container.h"

#include "core/config/app_config.h"
#include "core/crash_reporting/crash_report_builder.h"
#include "core/crash_reporting/crash_report_queue.h"
#include "core/crash_reporting/crash_report_uploader.h"
#include "core/crash_reporting/crash_reporting_service.h"
#include "core/crash_reporting/firebase_crashlytics_service.h"
#include "core/di/service_registry.h"
#include "core/localization/language_cubit.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/monitoring/monitoring_service.h"
#include "core/network/api_service.h"
#include "core/services/barcode_service.h"
#include "core/services/file_service.h"
#include "core/services/image_compression_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/permission_service.h"
#include "core/services/printer/bluetooth_printer_transport.h"
#include "core/services/printer/printer_service_impl.h"
#include "core/services/printer/weight_scale_service.h"
#include "core/services/quick_dialog_image_picker.h"
#include "core/services/security/certificate_pinning.h"
#include "core/services/security/device_identity_service.h"
#include "core/services/security/device_secure_storage.h"
#include "core/services/security/security_service.h"
#include "core/services/share_service.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "core/sync/sync_service.h"
#include "platform/bluetooth/bluetooth_platform.h"

void configureCoreDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerSingleton<LanguageCubit>([] { return std::make_shared<LanguageCubit>(); });
    registry.registerSingleton<MonitoringService>(
        [] { return std::make_shared<MonitoringService>(); });
    registry.registerSingleton<LastApiBreadcrumbStore>(
        [] { return std::make_shared<LastApiBreadcrumbStore>(); });
    // The process-wide instance; selecting the environment builds its client.
    registry.registerSingleton<ApiService>([] {
        // The registry keeps what this callback returns, so later lookups do not configure the
        // instance again.
        const std::shared_ptr<ApiService> api = ApiService::instance();
        api->configureFromAppConfig();
        return api;
    });
    registry.registerSingleton<SecurityService>([] { return std::make_shared<SecurityService>(); });
    registry.registerSingleton<SyncService>([] { return std::make_shared<SyncService>(); });
    configurePrinterDI();
    registry.registerSingleton<BarcodeService>([] { return std::make_shared<BarcodeService>(); });
    registry.registerSingleton<ImagePickerService>([] {
        return std::make_shared<ImagePickerService>(std::make_shared<QuickDialogImagePicker>());
    });
    registry.registerSingleton<ImageCompressionService>(
        [] { return std::make_shared<ImageCompressionService>(); });
    registry.registerSingleton<ShareService>([] { return std::make_shared<ShareService>(); });
    registry.registerSingleton<FileService>([] { return std::make_shared<FileService>(); });
}

void configurePrinterDI()
{
    auto &registry = ServiceRegistry::instance();
    // The capture device when QUILLO_PRINTER_CAPTURE or the setting names a file.
    registry.registerSingleton<BluetoothPlatform>([] {
        // The setting is read when the platform is first looked up and the choice is then kept, so
        // a later change of printer_capture_file does not switch a running program.
        return std::make_shared<BluetoothPlatform>(
            chooseBluetoothPlatform(SharedPref::getString(QStringLiteral("printer_capture_file"))));
    });
    registry.registerSingleton<PermissionService>([] {
        // The platform is looked up inside the check, not while PermissionService is being
        // registered or handed its arguments, so it is not needed before the check runs.
        return std::make_shared<PermissionService>(
            [] { return sl<BluetoothPlatform>()->inquiry->isBluetoothEnabled(); });
    });
    registry.registerSingleton<PrinterService>([] {
        const auto platform = sl<BluetoothPlatform>();
        // The weight scale and the printer transport both get this one manager, instead of each
        // handling sockets through its own.
        const auto sockets = std::make_shared<BluetoothSocketManager>(platform->sockets);
        // Lookups may nest inside a creation callback as long as none leads back to
        // PrinterService, which the registry would reject as a cycle.
        return std::make_shared<PrinterServiceImpl>(
            sl<PermissionService>(), std::make_shared<WeightScaleService>(sockets),
            std::make_shared<BluetoothPrinterTransport>(sockets, platform->inquiry));
    });
}

void configureCrashReportingDI()
{
    auto &registry = ServiceRegistry::instance();
    // Throws when the store is not registered yet. It is the instance other lookups return, so
    // reports see the breadcrumbs recorded there.
    const auto breadcrumbs = registry.get<LastApiBreadcrumbStore>();
    // Its own identity service, so reports never wait on the REST client's.
    const auto identity =
        std::make_shared<DeviceIdentityService>(std::make_shared<DeviceSecureStorage>());
    // Decided once: if AuthLocalProvider is registered only after this function has run, the
    // pointer stays null. CrashReportingService checks for that before asking for a token.
    std::shared_ptr<AuthLocalProvider> session;
    try {
        session = registry.get<AuthLocalProvider>();
    } catch (const std::exception &) {
        // Reports then carry no user or shop and are sent without a token.
    }
    const auto builder = std::make_shared<CrashReportBuilder>(identity, breadcrumbs, session);
    // The base URL is read now and handed over as a string, so a later change in AppConfig does
    // not reach this uploader.
    const auto uploader = std::make_shared<CrashReportUploader>(
        AppConfig::baseUrl(), CertificatePinningAdapter::buildPeerCheck());
    const auto service = std::make_shared<CrashReportingService>(
        builder, std::make_shared<CrashReportQueue>(), uploader, session);
    // Set only when all parts exist, because errors may come in from this moment on.
    FirebaseCrashlyticsService::setTarget(service);
    // Hands out the object built above, so that lookups and the crash hooks share one set of ids
    // being uploaded. With a second instance, the same report could be sent twice at once.
    registry.registerSingleton<CrashReportingService>([service] { return service; });
}
