#include "features/products/presentation/listing/products_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/checked_number.h"
#include "core/widgets/printer_picker/printer_picker_request.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/label_printing/product_label_print_service.h"
#include "features/products/presentation/listing/product_filters_cubit.h"
#include "features/products/presentation/listing/product_listing_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

#include <QLocale>
#include <QPointer>
#include <cmath>

namespace products_page_model_detail {
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

ProductsPageModel::Sources registrySources()
{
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

ProductsPageModel::ProductsPageModel(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_filters(new ProductFiltersCubit(this))
    , m_search(new SearchTextCubit(this))
    , m_listing(new ProductListingCubit(m_filters, m_search, m_sources.repository, this))
    , m_printerPicker(new PrinterPickerRequest(this))
{
    connect(m_printerPicker, &PrinterPickerRequest::requested, this,
            &ProductsPageModel::connectPrinterRequested);
    m_listing->listen(this, [this](const ProductListingState &state) {
        if (state.summary == m_shownSummary)
            return;
        m_shownSummary = state.summary;
        emit summaryChanged();
    });
}

ProductsPageModel::~ProductsPageModel()
{
    m_closing = true;
    // A print waiting for the picker ends as cancelled, so its product is free again.
    m_printerPicker->cancel();
    m_listing->close();
    m_search->close();
    m_filters->close();
}

void ProductsPageModel::start()
{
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
    if (!m_labels)
        m_labels = m_sources.labels();
    if (m_labels->isPrintingProduct(productId))
        return;
    detach(runLabelPrint(productId));
}

void ProductsPageModel::printerPickerFinished(bool connected)
{
    m_printerPicker->finish(connected);
}

QVariant ProductsPageModel::productFor(const QString &productId) const
{
    for (const Product &product : m_listing->state().rows) {
        if (product.id == productId)
            return QVariant::fromValue(product);
    }
    return {};
}

QCoro::Task<void> ProductsPageModel::runLabelPrint(QString productId)
{
    const QVariant found = productFor(productId);
    if (!found.isValid())
        co_return;
    const QPointer<ProductsPageModel> self(this);
    setPrintingProductId(productId);
    setPrintOutcome(ActionStatus::Loading);
    const auto labels = m_labels;
    ProductLabelPrintService::ConnectPrinter connectPrinter = [self]() -> QCoro::Task<bool> {
        if (!self || self->m_closing)
            co_return false;
        co_return co_await self->m_printerPicker->ask();
    };
    auto print = labels->printProductLabel(found.value<Product>(), std::move(connectPrinter));
    const ProductLabelPrintOutcome outcome = co_await std::move(print);
    if (!self || m_closing)
        co_return;
    setPrintingProductId({});
    switch (outcome.kind) {
    case ProductLabelPrintOutcome::Kind::success:
        setPrintOutcome(ActionStatus::Success);
        break;
    case ProductLabelPrintOutcome::Kind::failure:
        setPrintOutcome(ActionStatus::Failure,
                        outcome.detail.value_or(AppLocalizations::tr(outcome.messageKey)));
        break;
    case ProductLabelPrintOutcome::Kind::cancelled:
        setPrintOutcome(ActionStatus::Initial);
        break;
    }
}

void ProductsPageModel::setPrintOutcome(ActionStatus::Value status, const QString &errorMessage)
{
    if (status == m_printStatus && errorMessage == m_printErrorMessage)
        return;
    m_printStatus = status;
    m_printErrorMessage = errorMessage;
    emit printStatusChanged();
}

void ProductsPageModel::setPrintingProductId(const QString &productId)
{
    if (m_printingProductId == productId)
        return;
    m_printingProductId = productId;
    emit printingProductIdChanged();
}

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

QString ProductsPageModel::inventoryAmountFor(double value)
{
    if (value >= 1000)
        return QString::number(CheckedNumber::clamped<qint64>(std::round(value / 1000)));
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}
