/*
 * Drives the delivery staff's home from one state object: loads, searches and actions emit a new
 * state, and a listener turns it into the rows of three list models. A load takes the user and
 * shop from the session, asks the repository and stores either stats or an error text. A pick or
 * deliver marks itself busy, sends the change, reloads the stats and then announces the change to
 * other listeners. Announcements from elsewhere cause a refresh here.
 */
#include "features/delivery/presentation/cubits/delivery_boy_dashboard_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/session/auth_status_cubit.h"
#include "core/sync/delivery_order_changes.h"
#include "features/delivery/domain/repositories/delivery_repository.h"
#include "features/delivery/presentation/cubits/delivery_texts.h"
#include "platform/async/detach.h"

namespace {

// Gives nothing for a null session, an unauthenticated state or a state without session data, so
// callers need only test the optional.
std::optional<User> signedInUser(const AuthStatusCubit *session)
{
    if (!session || !session->state().isAuthenticated() || !session->state().session)
        return std::nullopt;
    return session->state().session->user;
}

// The member pointer picks which count to print, so the three text getters share the "--"
// fallback. A loaded count of zero prints "0", which keeps "none" apart from "not known".
QString countText(const std::optional<DeliveryBoyDashboardStats> &stats,
                  int DeliveryBoyDashboardStats::*count)
{
    return stats ? QString::number((*stats).*count) : QStringLiteral("--");
}

// The load ended with `status`; a refresh ends with it.
DeliveryBoyDashboardState ended(DeliveryBoyDashboardState state, ActionStatus::Value status)
{
    // A plain load leaves refreshStatus at Initial, so only a load begun as a refresh reports its
    // end there.
    state.status = status;
    if (state.refreshStatus == ActionStatus::Loading)
        state.refreshStatus = status;
    return state;
}

} // namespace

DeliveryBoyDashboardCubit::DeliveryBoyDashboardCubit(QObject *parent)
    : DeliveryBoyDashboardCubit(sl<DeliveryRepository>(), sl<AuthStatusCubit>().get(), parent)
{
}

DeliveryBoyDashboardCubit::DeliveryBoyDashboardCubit(std::shared_ptr<DeliveryRepository> repository,
                                                     AuthStatusCubit *session, QObject *parent)
    : Cubit(DeliveryBoyDashboardState(), parent)
    , m_repository(std::move(repository))
    , m_session(session)
    , m_active(new ListModel<DeliveryOrderRow>(this))
    , m_pickup(new ListModel<DeliveryOrderRow>(this))
    , m_recent(new ListModel<DeliveryOrderRow>(this))
{
    // The models have no other writer than this listener, so rows change only through an emitted
    // state.
    listen(this, [this](const DeliveryBoyDashboardState &shown) { showRows(shown); });
    if (m_session)
        connect(m_session, &CubitBase::stateChanged, this,
                &DeliveryBoyDashboardCubit::sessionChanged);
    // Skips the announcement this cubit makes itself, because act() has already reloaded by then.
    // Without the flag each pick or deliver would load the stats twice.
    m_changes =
        connect(&DeliveryOrderChanges::instance(), &DeliveryOrderChanges::changed, this, [this] {
            if (!m_announcing)
                refresh();
        });
}

DeliveryBoyDashboardCubit::~DeliveryBoyDashboardCubit()
{
    // Cut before closing, so that an announcement can no longer start a refresh on a cubit being
    // torn down.
    disconnect(m_changes);
    close();
}

void DeliveryBoyDashboardCubit::showRows(const DeliveryBoyDashboardState &shown)
{
    if (!shown.stats) {
        m_active->setRows({});
        m_pickup->setRows({});
        m_recent->setRows({});
        return;
    }
    m_active->setRows(rowsOf<DeliveryOrderRow>(shown.stats->activeOrders));
    // The search narrows only this list. The pick-up count comes from the stats and stays the
    // same: with 8 waiting and 2 matching, the text still shows 8.
    m_pickup->setRows(
        rowsOf<DeliveryOrderRow>(matchingPickups(shown.stats->pendingPickupOrders, shown.search)));
    m_recent->setRows(rowsOf<DeliveryOrderRow>(shown.stats->recentCompletedOrders));
}

QList<DeliveryOrder> DeliveryBoyDashboardCubit::matchingPickups(const QList<DeliveryOrder> &orders,
                                                                const QString &search)
{
    // Trimming affects the match only; the state keeps the text as typed. For example " ann "
    // finds a customer called "Joanna". A missing phone counts as empty text and so matches
    // nothing.
    const QString wanted = search.trimmed();
    if (wanted.isEmpty())
        return orders;
    QList<DeliveryOrder> matching;
    for (const DeliveryOrder &order : orders) {
        if (order.customerName.contains(wanted, Qt::CaseInsensitive) ||
            order.customerPhone.value_or(QString()).contains(wanted, Qt::CaseInsensitive) ||
            order.orderNumber.contains(wanted, Qt::CaseInsensitive))
            matching.append(order);
    }
    return matching;
}

void DeliveryBoyDashboardCubit::loadDashboard()
{
    detach(load(false));
}

void DeliveryBoyDashboardCubit::refresh()
{
    detach(load(true));
}

QCoro::Task<void> DeliveryBoyDashboardCubit::load(bool refresh)
{
    if (isClosed())
        co_return;
    const std::optional<User> user = signedInUser(m_session);
    // Starts from the current state, so the stats of the last load stay on show while the new one
    // runs and also if it fails.
    DeliveryBoyDashboardState loading = state();
    loading.status = ActionStatus::Loading;
    loading.refreshStatus = refresh ? ActionStatus::Loading : ActionStatus::Initial;
    loading.errorMessage.clear();
    const auto repository = m_repository;
    // The shared generation ties each load to its request, so an older answer cannot replace that
    // of a newer load. The repository is captured by value to keep it alive across the wait.
    auto action = runAction(
        m_generation, std::move(loading),
        [this, repository, user]() -> QCoro::Task<DeliveryBoyDashboardState> {
            const Guard alive = guard();
            // Thrown errors, here and from the shop id check, end in the error handler below,
            // which turns them into the failed state's text. Neither case reaches the repository.
            if (!user)
                throw ServerException(AppLocalizations::tr(QStringLiteral("error_unauthorized")));
            const qint64 shopId = deliveryShopIdOrThrow(user->shopId.value_or(QString()));
            auto call = repository->getDashboardStats(user->id, shopId);
            const auto answer = co_await std::move(call);
            if (!alive)
                co_return DeliveryBoyDashboardState(); // dropped by the action
            // Read again after the wait rather than reusing the state from the start, since the
            // search text or an action's status may have changed meanwhile.
            DeliveryBoyDashboardState next = state();
            if (answer.isLeft()) {
                next.errorMessage = answer.leftValue().message;
                co_return ended(std::move(next), ActionStatus::Failure);
            }
            next.stats = answer.rightValue();
            co_return ended(std::move(next), ActionStatus::Success);
        },
        [this](std::exception_ptr error) {
            DeliveryBoyDashboardState failed = state();
            failed.errorMessage = deliveryFailureText(error, QStringLiteral("delivery_error_load"));
            return ended(std::move(failed), ActionStatus::Failure);
        });
    co_await std::move(action);
}

void DeliveryBoyDashboardCubit::setSearch(const QString &text)
{
    // No request is sent: emitting the new text makes the listener filter the orders already
    // loaded.
    DeliveryBoyDashboardState next = state();
    next.search = text;
    emitState(std::move(next));
}

void DeliveryBoyDashboardCubit::pickOrder(const QString &orderId, const QString &orderNumber)
{
    detach(pickOrderNow(orderId, orderNumber));
}

void DeliveryBoyDashboardCubit::deliverOrder(const QString &orderId, const QString &orderNumber)
{
    detach(deliverOrderNow(orderId, orderNumber));
}

QCoro::Task<bool> DeliveryBoyDashboardCubit::pickOrderNow(QString orderId, QString orderNumber)
{
    co_return co_await act(Action::pick, std::move(orderId), std::move(orderNumber));
}

QCoro::Task<bool> DeliveryBoyDashboardCubit::deliverOrderNow(QString orderId, QString orderNumber)
{
    co_return co_await act(Action::deliver, std::move(orderId), std::move(orderNumber));
}

QCoro::Task<bool> DeliveryBoyDashboardCubit::act(Action action, QString orderId,
                                                 QString orderNumber)
{
    const std::optional<User> user = signedInUser(m_session);
    // A second action is refused while one runs. Nothing suspends between this check and the emit
    // of Loading, so two calls cannot both pass.
    if (isClosed() || state().actionStatus == ActionStatus::Loading || !user)
        co_return false;
    const Guard alive = guard();
    DeliveryBoyDashboardState busy = state();
    busy.actionStatus = ActionStatus::Loading;
    busy.actionErrorMessage.clear();
    busy.actionSuccessText.clear();
    emitState(std::move(busy));
    const auto repository = m_repository;
    // The two calls take the ids in opposite order. Both are QString, so a swap would still
    // compile.
    auto call = action == Action::pick ? repository->pickOrder(user->id, orderId)
                                       : repository->deliverOrder(orderId, user->id);
    const auto answer = co_await std::move(call);
    if (!alive)
        co_return false;
    // The failure ends here without a reload or an announcement, so the lists and stats stay as
    // they were.
    if (answer.isLeft()) {
        DeliveryBoyDashboardState failed = state();
        failed.actionStatus = ActionStatus::Failure;
        failed.actionErrorMessage = answer.leftValue().message;
        emitState(std::move(failed));
        co_return false;
    }
    // Reloading before reporting success means the lists are read again by the time the success
    // text appears. The reload's own outcome shows in status and errorMessage; it does not turn
    // the action into a failure.
    auto reload = load(true);
    co_await std::move(reload);
    if (!alive)
        co_return false;
    DeliveryBoyDashboardState done = state();
    done.actionStatus = ActionStatus::Success;
    done.actionSuccessText = AppLocalizations::trArgs(
        action == Action::pick ? QStringLiteral("delivery_pick_success")
                               : QStringLiteral("delivery_deliver_success"),
        {{QStringLiteral("order"), orderNumber}});
    emitState(std::move(done));
    // The flag covers only listeners that run inside announce(); one called later would find it
    // false again.
    m_announcing = true;
    DeliveryOrderChanges::instance().announce();
    m_announcing = false;
    co_return true;
}

QString DeliveryBoyDashboardCubit::pendingPickupText() const
{
    return countText(state().stats, &DeliveryBoyDashboardStats::pendingPickupCount);
}

QString DeliveryBoyDashboardCubit::activeText() const
{
    return countText(state().stats, &DeliveryBoyDashboardStats::activeCount);
}

QString DeliveryBoyDashboardCubit::completedText() const
{
    return countText(state().stats, &DeliveryBoyDashboardStats::completedCount);
}

int DeliveryBoyDashboardCubit::activeCount() const
{
    // Without stats this gives 0, unlike the text getter, so a view must use hasStats to tell an
    // empty list from an unloaded one.
    return state().stats ? state().stats->activeCount : 0;
}

int DeliveryBoyDashboardCubit::completedCount() const
{
    return state().stats ? state().stats->completedCount : 0;
}

QString DeliveryBoyDashboardCubit::userName() const
{
    // Read from the session on each call and not kept in the state, which is why the property is
    // notified by sessionChanged.
    const std::optional<User> user = signedInUser(m_session);
    return user ? user->name : QString();
}

QString DeliveryBoyDashboardCubit::shopName() const
{
    const std::optional<User> user = signedInUser(m_session);
    return user ? user->shopName.value_or(QString()) : QString();
}
