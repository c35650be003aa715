/*
 * Wires the sale screen's parts around one shared cart, checkout and flow, and takes them down in
 * a set order. The constructor without sources fills them from the service registry and hands them
 * to the other one, where all the wiring is. Later parts are given raw pointers to earlier ones,
 * so construction runs from the failures and the catalog to the ring-up, and the destructor runs
 * the other way once the flow is closed. In between, the view calls visited() when the screen is
 * shown.
 */
#include "features/pos/presentation/screen/pos_sale_screen.h"

#include "core/di/service_registry.h"
#include "core/services/printer/printer_service.h"
#include "core/shop_figures/latest_dashboard_stats.h"
#include "core/storage/auth_local_provider.h"
#include "core/widgets/printer_picker/printer_picker_request.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_catalog_cubit.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/presentation/cubits/pos_filter_cubit.h"
#include "features/pos/presentation/cubits/pos_sale_flow_cubit.h"
#include "features/pos/presentation/screen/pos_ring_up.h"
#include "features/pos/presentation/screen/pos_sale_cart.h"
#include "features/pos/presentation/screen/pos_sale_catalog.h"
#include "features/pos/presentation/screen/pos_sale_checkout.h"
#include "features/pos/presentation/screen/pos_sale_customer.h"
#include "features/pos/presentation/screen/pos_sale_receipts.h"
#include "features/pos/presentation/screen/sale_toast_feed.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"
#include "platform/async/detach.h"

namespace {

PosSaleScreen::Sources registrySources()
{
    return {
        .cart = sl<PosCartCubit>(),
        .checkout = sl<PosCheckoutCubit>(),
        .makeCatalog =
            [](PosFilterCubit *filter) {
                // Captured by value, so the shop id is asked of the session at each call and not
                // fixed when the catalog is made.
                const auto session = sl<AuthLocalProvider>();
                // These figures are optional: when none are registered the catalog gets a null
                // reader, and the missing entry is not dereferenced.
                const auto dashboard =
                    ServiceRegistry::instance().getIfRegistered<LatestDashboardStats>();
                return std::make_unique<PosCatalogCubit>(
                    filter, PosCatalogCubit::Sources{
                                .products = sl<ProductsRepository>(),
                                .ranking = sl<ShopCategoryStatsLocalDataSource>(),
                                .dashboardStats = dashboard ? dashboard->read : nullptr,
                                .activeShopId = [session] { return session->activeShopId(); },
                            });
            },
        .receiptSettings = sl<ReceiptSettingsRepository>(),
        // Without a printer service the sale goes on without the scale and without receipts.
        .printer = ServiceRegistry::instance().getIfRegistered<PrinterService>(),
        .cashierName = [session = sl<AuthLocalProvider>()] { return session->userName(); },
    };
}

} // namespace

PosSaleScreen::PosSaleScreen(QObject *parent)
    : PosSaleScreen(registrySources(), parent)
{
}

// Members are initialised in the order the header declares them, whatever the order written here.
// m_sources has to stay declared first, because the later initialisers read it and the parameter
// has been moved from by then. In the same way m_failures, m_catalog, m_cartView and
// m_checkoutView must stay above the parts that take their pointers, or get() would read a member
// not yet constructed.
PosSaleScreen::PosSaleScreen(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_flow(std::make_shared<PosSaleFlowCubit>(PosSaleFlowCubit::Sources{
          .receiptSettings = m_sources.receiptSettings, .printer = m_sources.printer}))
    , m_failures(std::make_unique<SaleToastFeed>(this))
    , m_catalog(std::make_unique<PosSaleCatalog>(m_sources.makeCatalog, m_failures.get(), this))
    , m_cartView(std::make_unique<PosSaleCart>(m_sources.cart, this))
    , m_receipts(std::make_unique<PosSaleReceipts>(m_sources.cart, m_sources.printer, m_flow,
                                                   m_failures.get(), this))
    , m_checkoutView(std::make_unique<PosSaleCheckout>(
          PosSaleCheckout::Parts{
              .cart = m_sources.cart,
              .checkout = m_sources.checkout,
              .flow = m_flow,
              .printer = m_sources.printer,
              .cashierName = m_sources.cashierName,
              .catalog = m_catalog.get(),
              .cartView = m_cartView.get(),
              .failures = m_failures.get(),
          },
          this))
    , m_customer(std::make_unique<PosSaleCustomer>(m_sources.checkout, m_checkoutView.get(),
                                                   m_failures.get(), this))
    , m_ringUp(std::make_unique<PosRingUp>(
          PosRingUp::Parts{
              .cart = m_sources.cart,
              .flow = m_flow,
              .printer = m_sources.printer,
              .catalog = m_catalog.get(),
              .cartView = m_cartView.get(),
              .checkout = m_checkoutView.get(),
          },
          this))
{
    connect(m_flow->printerPicker(), &PrinterPickerRequest::requested, this,
            &PosSaleScreen::printerPickerRequested);
    // The first load of the customers is asked for here, which is why visited() leaves it out the
    // first time.
    m_customer->loadCustomers();
}

PosSaleScreen::~PosSaleScreen()
{
    // First: the flows waiting on it end here, before anything they would touch goes.
    m_flow->close();
    // Users go before what they use: the ring-up holds pointers to the checkout, cart and catalog
    // views, and the customer part one to the checkout view. m_failures is not reset here; it goes
    // with the members after this body and so outlives the parts that were given its pointer.
    m_ringUp.reset();
    m_customer.reset();
    m_checkoutView.reset();
    m_receipts.reset();
    m_cartView.reset();
    m_catalog.reset();
    // Closed only after the checkout and customer parts that share it are gone.
    m_sources.checkout->close();
}

void PosSaleScreen::visited()
{
    // Not waited for: the steps below run while the counts are still loading.
    detach(m_sources.cart->loadOrderCounts());
    m_sources.cart->consumeExpandSheetOnVisit();
    // False on the first visit only, so the customers asked for in the constructor are not loaded
    // twice at the start.
    if (m_shownBefore) {
        m_catalog->reloadCatalog();
        m_customer->loadCustomers();
    }
    m_shownBefore = true;
}

void PosSaleScreen::printerPickerFinished(bool connected)
{
    m_flow->printerPickerFinished(connected);
}
