/*
 * Ties the search, the order listing and the receipt printing of one screen together, and turns
 * the listing's state into the texts the screen shows. The page model keeps no figures of its own:
 * each text is worked out from the listing's state when asked for, and figuresChanged() tells when
 * to ask again. Printing takes an order from the loaded rows and hands it to the print flow, whose
 * signals are passed on. The listing is given the search, so it is made after it and closed before
 * it.
 */
#include "features/delivery/presentation/cubits/delivery_orders_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/printer/printer_service.h"
#include "core/services/printer/receipt_print_flow.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "features/delivery/presentation/cubits/delivery_orders_cubit.h"
#include "features/delivery/presentation/widgets/delivery_order_receipt.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/receipt_settings/domain/receipt_job_maker.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

#include <algorithm>
#include <cmath>

DeliveryOrdersPageModel::DeliveryOrdersPageModel(QObject *parent)
    : DeliveryOrdersPageModel(
          Sources{.repository = sl<PosRepository>(),
                  .session = sl<AuthLocalProvider>(),
                  .printer = ServiceRegistry::instance().getIfRegistered<PrinterService>(),
                  .receiptSettings =
                      ServiceRegistry::instance().getIfRegistered<ReceiptSettingsRepository>(),
                  .sessionState = ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>()},
          parent)
{
}

// Members are set up in the order the class declares them, so m_search must stay declared above
// m_listing, which receives it. sessionState is the one source not moved out, as the body still
// reads it.
DeliveryOrdersPageModel::DeliveryOrdersPageModel(Sources sources, QObject *parent)
    : QObject(parent)
    , m_receiptSettings(std::move(sources.receiptSettings))
    , m_search(new SearchTextCubit(this))
    , m_listing(new DeliveryOrdersCubit(m_search, std::move(sources.repository),
                                        std::move(sources.session), this))
    , m_printing(new ReceiptPrintFlow(std::move(sources.printer), this))
{
    connect(m_listing, &CubitBase::shownTextsChanged, this, [this] { emit figuresChanged(); });
    // The listing is the receiver, so this connection ends with it; the page model keeps no share
    // of the session state.
    if (sources.sessionState)
        connect(sources.sessionState.get(), &CubitBase::stateChanged, m_listing,
                &DeliveryOrdersCubit::followActiveShop);
    connect(m_printing, &ReceiptPrintFlow::printingChanged, this,
            &DeliveryOrdersPageModel::printingChanged);
    connect(m_printing, &ReceiptPrintFlow::printerPickerRequested, this,
            &DeliveryOrdersPageModel::printerPickerRequested);
}

DeliveryOrdersPageModel::~DeliveryOrdersPageModel()
{
    // The three are children of this object and are deleted by ~QObject after this body, so they
    // are still alive to be closed here.
    m_listing->close();
    m_printing->close();
    m_search->close();
}

void DeliveryOrdersPageModel::start()
{
    detach(m_listing->loadInitialData());
}

void DeliveryOrdersPageModel::printOrder(const QString &orderId)
{
    const QList<DeliveryOrder> &rows = m_listing->state().rows;
    const auto order = std::find_if(rows.cbegin(), rows.cend(),
                                    [&](const DeliveryOrder &row) { return row.id == orderId; });
    // An id that is not among the loaded rows prints nothing and reports nothing.
    if (order == rows.cend())
        return;
    // The order is copied into the callback, because the rows may be reloaded or replaced before
    // the receipt is made.
    m_printing->print(receiptJobWithSettings(
        m_receiptSettings, [order = *order](const std::optional<ReceiptSettings> &settings) {
            return deliveryOrderReceipt(order, settings);
        }));
}

void DeliveryOrdersPageModel::printerPickerFinished(bool connected)
{
    m_printing->printerPickerFinished(connected);
}

ActionStatus::Value DeliveryOrdersPageModel::printStatus() const
{
    return m_printing->status();
}

QString DeliveryOrdersPageModel::printErrorMessage() const
{
    return m_printing->errorMessage();
}

QString DeliveryOrdersPageModel::totalText() const
{
    const auto &summary = m_listing->state().summary;
    // Only missing counts give "--"; a loaded count of zero shows "0".
    return summary ? QString::number(summary->totalOrder) : QStringLiteral("--");
}

QString DeliveryOrdersPageModel::pendingText() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? QString::number(summary->pending) : QStringLiteral("--");
}

QString DeliveryOrdersPageModel::valueText() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? shortValue(summary->orderValue) : QStringLiteral("--");
}

QString DeliveryOrdersPageModel::shortValue(double value)
{
    const auto scaled = [](double amount, double unit, const char *suffix) {
        return QStringLiteral("₹") + QString::number(amount / unit, 'f', 1) + QLatin1String(suffix);
    };
    // The larger limit is tested first, else 120000 would show as "₹120.0K" and not "₹1.2L". 45600
    // gives "₹45.6K" and 999.4 gives "₹999".
    if (value >= 100000)
        return scaled(value, 100000, "L");
    if (value >= 1000)
        return scaled(value, 1000, "K");
    return QStringLiteral("₹") + QString::number(std::round(value), 'f', 0);
}

QString DeliveryOrdersPageModel::subtitle() const
{
    const DeliveryOrdersState &shown = m_listing->state();
    // The rows are only the pages loaded so far, so these two figures can grow as the list is
    // scrolled.
    qint64 total = shown.rows.size();
    qint64 pending =
        std::count_if(shown.rows.cbegin(), shown.rows.cend(), [](const DeliveryOrder &order) {
            return order.status != DeliveryOrderStatus::delivered &&
                   order.status != DeliveryOrderStatus::cancelled;
        });
    // Both figures are replaced together, so the text never mixes a count of the service with one
    // of the loaded rows.
    if (shown.summary) {
        total = shown.summary->totalOrder;
        pending = shown.summary->pending;
    }
    return AppLocalizations::trArgs(QStringLiteral("pos_pending_count_subtitle"),
                                    {{QStringLiteral("total"), QString::number(total)},
                                     {QStringLiteral("pending"), QString::number(pending)}});
}
