/*
 * Loads one purchase order, offers it to the view as ready-made texts and two list models, and can
 * cancel it. The state is the centre: loadDetails() puts the order there, a listener refills the
 * line and timeline models from it, and the getters compute their answers when read. cancelOrder()
 * sends the cancellation and then loads the order again before it reports success. The last
 * requested id is kept in m_lastId, which refresh() and the reload after a cancellation both use.
 */
#include "features/purchases/presentation/cubits/purchase_order_details_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "features/purchases/presentation/widgets/purchase_order_row.h"
#include "platform/async/detach.h"

#include <cmath>

// The order must match the case numbers in roleValue(): caption is 0, dateText 1 and description
// 2.
QList<QByteArray> TimelineRow::roleNames()
{
    return {"caption", "dateText", "description"};
}

QVariant TimelineRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return event.status;
    case 1:
        return PurchaseTexts::localDate(event.date, QStringLiteral("dd MMM, HH:mm"));
    case 2:
        return event.description.value_or(QString());
    default:
        return {};
    }
}

PurchaseOrderDetailsCubit::PurchaseOrderDetailsCubit(QObject *parent)
    : PurchaseOrderDetailsCubit(sl<PurchasesRepository>(), parent)
{
}

PurchaseOrderDetailsCubit::PurchaseOrderDetailsCubit(
    std::shared_ptr<PurchasesRepository> repository, QObject *parent)
    : Cubit(PurchaseOrderDetailsState(), parent)
    , m_repository(std::move(repository))
    , m_lines(new ListModel<OrderLineRow>(this))
    , m_timeline(new ListModel<TimelineRow>(this))
{
    // Runs for each delivered state, including those that only change a status. Without an order,
    // a default one is used, so the models are refilled instead of keeping rows of an earlier
    // order.
    listen(this, [this](const PurchaseOrderDetailsState &delivered) {
        const PurchaseOrder order = delivered.order.value_or(PurchaseOrder());
        QList<OrderLineRow> lines;
        for (const PurchaseOrderItem &item : order.items)
            lines.append(OrderLineRow::of(item));
        m_lines->setRows(std::move(lines));
        QList<TimelineRow> events;
        for (const PurchaseOrderTimelineEvent &event : order.timeline)
            events.append({event, int(events.size())});
        m_timeline->setRows(std::move(events));
    });
}

PurchaseOrderDetailsCubit::~PurchaseOrderDetailsCubit() = default;

void PurchaseOrderDetailsCubit::load(const QString &orderId)
{
    detach(loadDetails(orderId));
}

void PurchaseOrderDetailsCubit::refresh()
{
    detach(loadDetails(m_lastId));
}

// The id is taken by value because refresh() passes m_lastId itself, and the coroutine needs its
// own copy while it waits.
QCoro::Task<void> PurchaseOrderDetailsCubit::loadDetails(QString orderId)
{
    // Stored before the request, so refresh() can retry an order whose load failed.
    m_lastId = orderId;
    const auto repository = m_repository;
    // The member pointers name the parts of the state that belong to this load, apart from the
    // cancel status and message.
    auto action = runRecordLoad(
        m_loads, &PurchaseOrderDetailsState::loadStatus,
        &PurchaseOrderDetailsState::loadErrorMessage, &PurchaseOrderDetailsState::order,
        [repository, orderId] {
            return PurchaseTexts::shownAnswer(repository->getPurchaseOrderDetails(orderId));
        },
        PurchaseTexts::shownThrown);
    co_await std::move(action);
}

void PurchaseOrderDetailsCubit::cancel()
{
    // Wraps the bool task in a void one, dropping the result. The object is passed as a parameter,
    // not captured: parameters are kept in the coroutine's frame, while captures would die with
    // this temporary lambda at the first suspension.
    detach([](PurchaseOrderDetailsCubit *self) -> QCoro::Task<void> {
        co_await self->cancelOrder();
    }(this));
}

QCoro::Task<bool> PurchaseOrderDetailsCubit::cancelOrder()
{
    // Needs a loaded order to take the id from, and refuses a second cancellation while one is
    // running.
    if (!state().order || state().cancelStatus == ActionStatus::Loading)
        co_return false;
    // Starts from a copy of the current state so that the order stays on show during the
    // cancellation.
    PurchaseOrderDetailsState cancelling = state();
    cancelling.cancelStatus = ActionStatus::Loading;
    cancelling.cancelErrorMessage.clear();
    const QString id = state().order->id;
    // Written by the action through a reference, which stays valid because this coroutine's frame
    // waits for the action to end.
    bool taken = false;
    auto action = runAction(
        std::move(cancelling),
        [this, repository = m_repository, id, &taken]() -> QCoro::Task<PurchaseOrderDetailsState> {
            // Taken before the first wait. After each wait it must be tested before any member is
            // used, since the cubit may have gone in the meantime; the empty state returned then
            // is just a filler.
            const Guard alive = guard();
            auto call = repository->cancelPurchaseOrder(id);
            const auto answer = co_await std::move(call);
            if (!alive)
                co_return PurchaseOrderDetailsState();
            if (answer.isLeft()) {
                // Built from the state as it is now, not from the copy made before the request, so
                // other changes made during the wait are kept.
                PurchaseOrderDetailsState failed = state();
                failed.cancelStatus = ActionStatus::Failure;
                failed.cancelErrorMessage = PurchaseTexts::shownMessage(answer.leftValue().message);
                co_return failed;
            }
            // Set as soon as the cancellation is accepted, before the reload, so a reload that
            // fails does not turn the answer into false.
            taken = true;
            // Fetches the order again so that its status and timeline come from the repository
            // rather than being guessed here.
            auto reload = loadDetails(m_lastId);
            co_await std::move(reload);
            if (!alive)
                co_return PurchaseOrderDetailsState();
            // Read again after the reload; an earlier copy would put the old order back.
            PurchaseOrderDetailsState done = state();
            done.cancelStatus = ActionStatus::Success;
            co_return done;
        },
        [this](std::exception_ptr error) {
            PurchaseOrderDetailsState failed = state();
            failed.cancelStatus = ActionStatus::Failure;
            failed.cancelErrorMessage =
                PurchaseTexts::shownMessage(actionErrorText(error, QString()));
            return failed;
        });
    co_await std::move(action);
    co_return taken;
}

PurchaseOrderFulfillmentStats PurchaseOrderDetailsCubit::stats() const
{
    return PurchaseOrderFulfillmentStats::fromOrder(shown());
}

QString PurchaseOrderDetailsCubit::poNumber() const
{
    return hasOrder() ? shown().poNumber : AppLocalizations::tr(QStringLiteral("po_details_title"));
}

QString PurchaseOrderDetailsCubit::dateText() const
{
    // Three cases: the date of a loaded order, blank after a failed load, and the loading text
    // otherwise, which includes the time before any load has begun.
    if (hasOrder())
        return PurchaseTexts::localDate(shown().orderDate, QStringLiteral("dd MMM yyyy"));
    return loadStatus() == ActionStatus::Failure ? QString()
                                                 : AppLocalizations::tr(QStringLiteral("loading"));
}

QString PurchaseOrderDetailsCubit::statusName() const
{
    return PurchaseOrderRow::statusName(shown().status);
}

QString PurchaseOrderDetailsCubit::statusText() const
{
    return AppLocalizations::tr(purchaseOrderStatusKey(shown().status));
}

QString PurchaseOrderDetailsCubit::supplierName() const
{
    return shown().supplierName;
}

QString PurchaseOrderDetailsCubit::supplierId() const
{
    return shown().supplierId;
}

QString PurchaseOrderDetailsCubit::itemCountText() const
{
    return AppLocalizations::countText(shown().items.size(), QStringLiteral("po_one_item"),
                                       QStringLiteral("po_n_items"));
}

QString PurchaseOrderDetailsCubit::receivedCounterText() const
{
    const PurchaseOrderFulfillmentStats figures = stats();
    return QString::number(figures.fullyReceivedItems) + u'/' + QString::number(figures.itemCount);
}

QString PurchaseOrderDetailsCubit::subtotalText() const
{
    return PurchaseTexts::money(shown().subtotal);
}

QString PurchaseOrderDetailsCubit::taxText() const
{
    return PurchaseTexts::money(shown().tax);
}

QString PurchaseOrderDetailsCubit::discountText() const
{
    // A discount of zero or less gives an empty text; a positive one is shown with a leading
    // minus.
    return shown().discount > 0 ? u'-' + PurchaseTexts::money(shown().discount) : QString();
}

QString PurchaseOrderDetailsCubit::grandTotalText() const
{
    return PurchaseTexts::money(shown().grandTotal);
}

QString PurchaseOrderDetailsCubit::percentText() const
{
    // Rounds to the nearest whole percent: a progress of 0.666 gives 67%, and 0.996 already gives
    // 100%.
    return QString::number(qint64(std::round(progress() * 100))) + u'%';
}

QString PurchaseOrderDetailsCubit::itemsReceivedText() const
{
    const PurchaseOrderFulfillmentStats figures = stats();
    return AppLocalizations::trArgs(
        QStringLiteral("po_items_received_count"),
        {{QStringLiteral("received"), QString::number(figures.fullyReceivedItems)},
         {QStringLiteral("total"), QString::number(figures.itemCount)}});
}

QString PurchaseOrderDetailsCubit::unitsPendingText() const
{
    // Nothing pending gives an empty text instead of a count of zero.
    const double pending = stats().pendingUnits;
    return pending > 0
               ? AppLocalizations::trArgs(QStringLiteral("po_units_pending"),
                                          {{QStringLiteral("count"), formatPoQuantity(pending)}})
               : QString();
}

// hasOrder() is tested too, because shown() is read whether or not an order is loaded. Unlike
// canCancel(), this also needs units still pending, so an ordered or partial order with none left
// can be cancelled but not received.
bool PurchaseOrderDetailsCubit::canReceive() const
{
    const PurchaseOrderStatus status = shown().status;
    return hasOrder() &&
           (status == PurchaseOrderStatus::ordered || status == PurchaseOrderStatus::partial) &&
           stats().pendingUnits > 0;
}

bool PurchaseOrderDetailsCubit::canCancel() const
{
    const PurchaseOrderStatus status = shown().status;
    return hasOrder() &&
           (status == PurchaseOrderStatus::ordered || status == PurchaseOrderStatus::partial);
}
