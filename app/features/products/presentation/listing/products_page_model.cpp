/*
 * Builds the tab's cubits, tells the listing which shop to load and turns their state into values
 * the view can bind. start() settles filters and search, subscribes to the dashboard and then
 * loads; later shop changes arrive through followDashboardShop(). Products and figures are read
 * from the listing's state on each call. The page keeps only the last announced printing id and
 * summary, so that their signals are sent on a change alone.
 */
#include "features/products/presentation/listing/products_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/checked_number.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/label_printing/product_label_print_cubit.h"
#include "features/products/presentation/label_printing/product_label_print_service.h"
#include "features/products/presentation/listing/product_filters_cubit.h"
#include "features/products/presentation/listing/product_listing_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

#include <QLocale>
#include <cmath>

namespace products_page_model_detail {
// The whole text must be a number: "12" gives 12, while "12.5" and an empty text give none.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

ProductsPageModel::Sources registrySources()
{
    // The lambda below captures the session, so the active shop is read anew on each call.
    const auto session = sl<AuthLocalProvider>();
    const auto dashboard = ServiceRegistry::instance().getIfRegistered<DashboardFilterCubit>();
    return {.repository = sl<ProductsRepository>(),
            .labels = [] { return sl<ProductLabelPrintService>(); },
            .dashboardFilter = dashboard.get(),
            .activeShopId = [session] { return session->activeShopId(); }};
}
} // namespace products_page_model_detail

ProductsPageModel::ProductsPageModel(QObject *parent)
    : ProductsPageModel(products_page_model_detail::registrySources(), parent)
{
}

// Members are initialised in the order the header declares them: the listing and the label print
// read m_sources, and the listing takes the filters and search, so those must stay declared first.
ProductsPageModel::ProductsPageModel(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_filters(new ProductFiltersCubit(this))
    , m_search(new SearchTextCubit(this))
    , m_listing(new ProductListingCubit(m_filters, m_search, m_sources.repository, this))
    , m_labelPrint(new ProductLabelPrintCubit(m_sources.labels, this))
{
    connect(m_labelPrint, &ProductLabelPrintCubit::printerPickerRequested, this,
            &ProductsPageModel::connectPrinterRequested);
    m_labelPrint->listen(this, [this](const ProductLabelPrintState &state) {
        // The id is stored before its signal and announced only when it differs; the status signal
        // goes out for every state delivered.
        if (state.printingProductId != m_shownPrintingProductId) {
            m_shownPrintingProductId = state.printingProductId;
            emit printingProductIdChanged();
        }
        emit printStatusChanged();
    });
    m_listing->listen(this, [this](const ProductListingState &state) {
        // A further page of products changes the state but not the summary, so the figures are not
        // announced again.
        if (state.summary == m_shownSummary)
            return;
        m_shownSummary = state.summary;
        emit summaryChanged();
    });
}

// The QObject base deletes the cubits only after this class's own members are gone, so they are
// closed here, while what their listeners use still exists. The listing closes before the search
// and filters it was built on.
ProductsPageModel::~ProductsPageModel()
{
    m_labelPrint->close();
    m_listing->close();
    m_search->close();
    m_filters->close();
}

void ProductsPageModel::start()
{
    // Filters and search are settled before the load, as the first page answers them as they are
    // then.
    m_filters->resetFilters();
    if (const auto status = ProductFiltersCubit::stockStatusFromName(m_initialStockFilter))
        m_filters->setStockStatus(*status);
    m_search->clearSearch();
    followDashboardShop();
    detach(m_listing->loadInitialData(resolveShopId()));
}

void ProductsPageModel::followDashboardShop()
{
    if (!m_sources.dashboardFilter)
        return;
    m_sources.dashboardFilter->listen(this, [this](const DashboardFilterState &state) {
        const auto shop =
            state.shopId ? products_page_model_detail::wholeNumber(*state.shopId) : std::nullopt;
        // The dashboard choosing the shop already listed changes nothing.
        if (shop == m_listing->shopId())
            return;
        // The category was picked from the former shop's list; it is dropped before the load, so
        // that it does not narrow the new shop's first page.
        m_filters->setCategory(std::nullopt);
        detach(m_listing->loadInitialData(shop));
    });
}

std::optional<qint64> ProductsPageModel::resolveShopId() const
{
    namespace d = products_page_model_detail;
    if (m_sources.dashboardFilter) {
        const QString selected = m_sources.dashboardFilter->shopId();
        if (!selected.isEmpty())
            return d::wholeNumber(selected);
    }
    const QString active = m_sources.activeShopId ? m_sources.activeShopId() : QString();
    return active.isEmpty() ? std::nullopt : d::wholeNumber(active);
}

void ProductsPageModel::refreshForShop()
{
    detach(m_listing->refresh(resolveShopId()));
}

void ProductsPageModel::printLabel(const QString &productId)
{
    const QVariant found = productFor(productId);
    if (found.isValid())
        m_labelPrint->print(found.value<Product>());
}

void ProductsPageModel::printerPickerFinished(bool connected)
{
    m_labelPrint->printerPickerFinished(connected);
}

QString ProductsPageModel::printingProductId() const
{
    return m_labelPrint->state().printingProductId;
}

ActionStatus::Value ProductsPageModel::printStatus() const
{
    return m_labelPrint->state().status;
}

QString ProductsPageModel::printErrorMessage() const
{
    return m_labelPrint->state().errorMessage;
}

QVariant ProductsPageModel::productFor(const QString &productId) const
{
    for (const Product &product : m_listing->state().rows) {
        if (product.id == productId)
            return QVariant::fromValue(product);
    }
    return {};
}

// Points into the listing's state, so it holds only until that state changes; callers use it at
// once and do not keep it.
const ProductSummary *ProductsPageModel::summary() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? &*summary : nullptr;
}

QString ProductsPageModel::totalProductsText() const
{
    return summary() ? QString::number(summary()->totalProducts) : QStringLiteral("--");
}

QString ProductsPageModel::lowStockCountText() const
{
    return summary() ? QString::number(summary()->lowStockCount) : QStringLiteral("--");
}

QString ProductsPageModel::inventoryAmountText() const
{
    return summary() ? inventoryAmountFor(summary()->totalInventoryValue) : QStringLiteral("--");
}

bool ProductsPageModel::inventoryInThousands() const
{
    // This limit must match the one in inventoryAmountFor(), or the view's suffix and the digits
    // disagree.
    return summary() && summary()->totalInventoryValue >= 1000;
}

int ProductsPageModel::headerTotal() const
{
    return summary() ? int(summary()->totalProducts) : 0;
}

int ProductsPageModel::headerLowStock() const
{
    return summary() ? int(summary()->lowStockCount) : 0;
}

// 1500 becomes 1.5, rounds to 2 and gives "2"; 999.6 stays below the limit and gives "999.6".
QString ProductsPageModel::inventoryAmountFor(double value)
{
    if (value >= 1000)
        return QString::number(CheckedNumber::clamped<qint64>(std::round(value / 1000)));
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Text with an exponent is left alone, since ".0" after the exponent would not be a number.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}
