/*
 * Loads one delivery order, exposes its fields as display-ready values and sends its two possible
 * changes. The state holds the order, and a listener rebuilds the item rows from it whenever a
 * state is delivered. Getters read the same state and fall back to an empty, zero or default value
 * before an order is there. Both changes go through submit(), which needs a loaded order, allows
 * one change at a time and announces a success to the order lists.
 */
#include "features/delivery/presentation/cubits/delivery_order_detail_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/sync/delivery_order_changes.h"
#include "core/theme/content_colours.h"
#include "core/utils/pos_format_utils.h"
#include "features/delivery/presentation/cubits/delivery_texts.h"
#include "features/delivery/presentation/widgets/delivery_order_row.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "platform/async/detach.h"

// The position of each name is its role number in roleValue(), so both must be changed together:
// "quantityText" is third here and is answered by case 2.
QList<QByteArray> DeliveryOrderItemRow::roleNames()
{
    return {"name", "priceText", "quantityText", "totalText"};
}

QVariant DeliveryOrderItemRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return item.name;
    case 1:
        return formatPosCurrency(item.unitPrice) + u'/' + item.unit;
    case 2:
        return QStringLiteral("×") + formatPosQuantity(item.quantity);
    case 3:
        // The line total is shown as the order carries it, not worked out from price and quantity.
        return formatPosCurrency(item.lineTotal);
    default:
        return {};
    }
}

DeliveryOrderDetailCubit::DeliveryOrderDetailCubit(QObject *parent)
    : DeliveryOrderDetailCubit(sl<PosRepository>(), parent)
{
}

DeliveryOrderDetailCubit::DeliveryOrderDetailCubit(std::shared_ptr<PosRepository> repository,
                                                   QObject *parent)
    : Cubit(DeliveryOrderDetailState(), parent)
    , m_repository(std::move(repository))
    , m_items(new ListModel<DeliveryOrderItemRow>(this))
{
    listen(this, [this](const DeliveryOrderDetailState &delivered) {
        // Starts empty, so a state without an order clears the list. The position serves as the
        // row's key, which keeps two lines for the same product apart: they become "0" and "1".
        QList<DeliveryOrderItemRow> rows;
        if (delivered.order) {
            for (qsizetype i = 0; i < delivered.order->items.size(); ++i)
                rows.append({delivered.order->items.at(i), static_cast<int>(i)});
        }
        m_items->setRows(std::move(rows));
    });
}

DeliveryOrderDetailCubit::~DeliveryOrderDetailCubit()
{
    close();
}

void DeliveryOrderDetailCubit::load(const QString &id)
{
    detach(loadOrder(id));
}

QCoro::Task<void> DeliveryOrderDetailCubit::loadOrder(QString id)
{
    const auto repository = m_repository;
    // runCall is given the state fields that hold this load's status and error, separate from
    // those of a change, so loading and changing do not overwrite each other's outcome. The
    // lambdas capture the repository and id by value, because they must outlive the caller's
    // arguments.
    auto action = runCall(
        &DeliveryOrderDetailState::status, &DeliveryOrderDetailState::errorMessage,
        [repository, id] { return repository->getDeliveryOrder(id); },
        [](DeliveryOrderDetailState &next, const DeliveryOrder &order) { next.order = order; },
        [](std::exception_ptr error) {
            return deliveryFailureText(error, QStringLiteral("pos_order_not_found"));
        });
    co_await std::move(action);
}

void DeliveryOrderDetailCubit::markDelivered()
{
    detach(markDeliveredNow());
}

void DeliveryOrderDetailCubit::cancelOrder()
{
    detach(cancelOrderNow());
}

QCoro::Task<bool> DeliveryOrderDetailCubit::markDeliveredNow()
{
    co_return co_await submit(true);
}

QCoro::Task<bool> DeliveryOrderDetailCubit::cancelOrderNow()
{
    co_return co_await submit(false);
}

QCoro::Task<bool> DeliveryOrderDetailCubit::submit(bool deliver)
{
    // Without an order there is no id to send, and a change in flight blocks both kinds: a cancel
    // is refused while a delivery is still being sent.
    if (isClosed() || !state().order || state().changeStatus == ActionStatus::Loading)
        co_return false;
    const Guard alive = guard();
    // Copied before the wait, as the order in the state may be replaced while the call runs.
    const QString id = state().order->id;
    DeliveryOrderDetailState busy = state();
    busy.changeStatus = ActionStatus::Loading;
    busy.changeErrorMessage.clear();
    // Remembered in the state because changeSuccessText() later uses it to tell a delivery from a
    // cancel.
    busy.delivering = deliver;
    emitState(std::move(busy));
    const auto repository = m_repository;
    // The two calls answer with different types, an order or a bool. These optionals bring both to
    // one form, so the ending below is shared.
    std::optional<Failure> failure;
    std::optional<DeliveryOrder> delivered;
    if (deliver) {
        auto call = repository->markDeliveryOrderDelivered(id);
        const Either<Failure, DeliveryOrder> answer = co_await std::move(call);
        if (answer.isLeft())
            failure = answer.leftValue();
        else
            delivered = answer.rightValue();
    } else {
        auto call = repository->cancelDeliveryOrder(id);
        const Either<Failure, bool> answer = co_await std::move(call);
        if (answer.isLeft())
            failure = answer.leftValue();
    }
    // Must come before any use of the cubit's state, since the cubit may have gone while the
    // answer was awaited.
    if (!alive)
        co_return false;
    DeliveryOrderDetailState done = state();
    if (failure) {
        // Only the change fields are touched, so the order stays on show and another try is
        // possible once the status has left Loading.
        done.changeStatus = ActionStatus::Failure;
        done.changeErrorMessage = failure->message;
        emitState(std::move(done));
        co_return false;
    }
    done.changeStatus = ActionStatus::Success;
    // Only a delivery answers with an updated order. After a cancel the order here keeps its
    // earlier status, and isOpen() with it.
    if (delivered)
        done.order = delivered;
    // The new state goes out before the announcement, so listeners that react to it find this
    // cubit already finished with the change.
    emitState(std::move(done));
    DeliveryOrderChanges::instance().announce();
    co_return true;
}

QString DeliveryOrderDetailCubit::orderNumber() const
{
    return state().order ? state().order->orderNumber : QString();
}

QString DeliveryOrderDetailCubit::dateTime() const
{
    return state().order ? state().order->formattedDateTime() : QString();
}

QString DeliveryOrderDetailCubit::changeSuccessText() const
{
    // Depends only on which change was sent last, not on its result, so it is already filled while
    // a delivery is running. Read it together with a changeStatus of Success.
    return state().delivering ? AppLocalizations::tr(QStringLiteral("pos_order_delivered_toast"))
                              : QString();
}

QString DeliveryOrderDetailCubit::orderStatus() const
{
    return state().order ? deliveryStatusName(state().order->status) : QString();
}

bool DeliveryOrderDetailCubit::isOpen() const
{
    // False without an order. Any status other than delivered or cancelled counts as open, so a
    // status added later would be open too.
    return state().order && state().order->status != DeliveryOrderStatus::delivered &&
           state().order->status != DeliveryOrderStatus::cancelled;
}

QString DeliveryOrderDetailCubit::customerName() const
{
    return state().order ? state().order->customerName : QString();
}

QString DeliveryOrderDetailCubit::customerPhone() const
{
    return state().order ? state().order->customerPhone.value_or(QString()) : QString();
}

QString DeliveryOrderDetailCubit::customerAddress() const
{
    return state().order ? state().order->customerAddress.value_or(QString()) : QString();
}

QString DeliveryOrderDetailCubit::initials() const
{
    return state().order ? state().order->customerInitials() : QString();
}

QColor DeliveryOrderDetailCubit::avatarColor() const
{
    // Violet stands in until an order brings its own colour.
    return QColor::fromRgba(state().order ? state().order->avatarColorValue : AppColors::violet);
}

int DeliveryOrderDetailCubit::itemCount() const
{
    return state().order ? static_cast<int>(state().order->items.size()) : 0;
}

QString DeliveryOrderDetailCubit::subtotalText() const
{
    // Before an order is loaded the three amounts read as a formatted zero, not as empty text.
    return formatPosCurrency(state().order ? state().order->subtotal : 0);
}

QString DeliveryOrderDetailCubit::gstText() const
{
    return formatPosCurrency(state().order ? state().order->gst : 0);
}

QString DeliveryOrderDetailCubit::totalText() const
{
    return formatPosCurrency(state().order ? state().order->total : 0);
}

QString DeliveryOrderDetailCubit::advanceText() const
{
    // Empty without an order too, so a view can hide the advance line by testing for empty text.
    return state().order && state().order->advancePaid > 0
               ? formatPosCurrency(state().order->advancePaid)
               : QString();
}
