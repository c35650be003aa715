/*
 * Fetches the figures of the shop the filter names and publishes each step as a state. Filter
 * changes, catalogue changes, sales, refreshes and the opening of the gate lead to loadDashboard,
 * which joins a fitting load or starts runLoad; that goes through loadShop to fetchShop. Load ids
 * rise by one per load: compared with m_inFlight they tell whether a load is still the newest,
 * compared with m_lastLoadBeforeStale whether it was asked after the last change. Invalidating
 * m_loadGeneration drops a result that is no longer wanted.
 */
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"

#include "core/network/app_failure.h"
#include "core/network/failures.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/sync/product_catalogue_changes.h"
#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "platform/async/detach.h"

#include <coroutine>
#include <exception>
#include <vector>

namespace DashboardLoadDetail {

// The end of one load, awaitable by every caller that joined it.
class LoadCompletion
{
public:
    bool isFinished() const { return m_finished; }

    void finish()
    {
        // Set before anyone is resumed, so a coroutine that awaits this completion again passes
        // straight through instead of queueing where nothing would resume it.
        m_finished = true;
        const auto waiting = std::move(m_waiting);
        m_waiting.clear();
        for (const auto handle : waiting)
            handle.resume();
    }

    struct Awaiter
    {
        std::shared_ptr<LoadCompletion> completion;
        bool await_ready() const noexcept { return completion->m_finished; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            completion->m_waiting.push_back(handle);
        }
        void await_resume() const noexcept {}
    };

private:
    bool m_finished = false;
    std::vector<std::coroutine_handle<>> m_waiting;
};

// The parameter lives in the coroutine frame, so a waiting caller shares ownership of the
// completion and depends on neither m_inFlight nor the cubit.
QCoro::Task<void> awaitLoadCompletion(std::shared_ptr<LoadCompletion> completion)
{
    LoadCompletion::Awaiter awaiter{std::move(completion)};
    co_await awaiter;
}

// Finishes the completion however the load ends.
struct FinishOnExit
{
    std::shared_ptr<LoadCompletion> completion;
    ~FinishOnExit() { completion->finish(); }
};

QString noShopMessageKey()
{
    return QStringLiteral("error_no_shop");
}

QString loadFailedMessageKey()
{
    return QStringLiteral("dash_error_load");
}

} // namespace DashboardLoadDetail

// Nothing loads here, as the gate starts closed: until setLoadEnabled(true), a catalogue change or
// sale only marks the figures stale.
DashboardDataCubit::DashboardDataCubit(std::shared_ptr<DashboardFilterCubit> filter,
                                       std::shared_ptr<DashboardRepository> repository,
                                       QObject *parent)
    : Cubit<DashboardDataState>(DashboardDataState::initialState(), parent)
    , m_filter(std::move(filter))
    , m_repository(std::move(repository))
{
    m_filter->listen(this, [this](const DashboardFilterState &next) { onFilterChanged(next); });
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::changed, this,
            &DashboardDataCubit::markStale);
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::sold, this,
            &DashboardDataCubit::markStale);
}

DashboardDataCubit::~DashboardDataCubit() = default;

double DashboardDataCubit::todaySalesAmount() const
{
    return state().stats ? state().stats->revenue.todayAmount : 0.0;
}

int DashboardDataCubit::orderTotal() const
{
    return state().stats ? state().stats->orders.total : 0;
}

void DashboardDataCubit::onFilterChanged(const DashboardFilterState &filter)
{
    if (filter.shopId == m_loadedShopId && state().stats)
        return;
    if (m_loadEnabled) {
        detach(loadDashboard(filter));
        return;
    }
    // Gate closed: forget the other shop's statistics; the new shop loads when the gate opens.
    if (state().stats || state().kind != DashboardDataState::Kind::initial) {
        // A load still running for the old shop is not stopped here; fetchShop drops its answer
        // once it sees that the filter has moved on.
        m_loadedShopId.reset();
        emitState(DashboardDataState::initialState());
    }
}

// Not a coroutine itself: the load is registered and started before this returns, whether or not
// the caller awaits the task.
QCoro::Task<void> DashboardDataCubit::loadDashboard(DashboardFilterState filter)
{
    using namespace DashboardLoadDetail;
    // A load asked before the last change would answer with the figures from before it.
    if (m_inFlight && m_inFlight->shopId == filter.shopId && isAfterLastChange(m_inFlight->id))
        return awaitLoadCompletion(m_inFlight->completion);
    auto completion = std::make_shared<LoadCompletion>();
    const quint64 loadId = ++m_nextLoadId;
    // Must precede runLoad, which runs at once up to its first suspension and relies on
    // isRunningLoad matching its id.
    m_inFlight = InFlightLoad{.id = loadId, .shopId = filter.shopId, .completion = completion};
    detach(runLoad(std::move(filter), loadId, completion));
    return awaitLoadCompletion(std::move(completion));
}

QCoro::Task<void>
DashboardDataCubit::runLoad(DashboardFilterState filter, quint64 loadId,
                            std::shared_ptr<DashboardLoadDetail::LoadCompletion> completion)
{
    // Declared first, so destroyed last: joined callers resume after m_inFlight is cleared and any
    // follow-up load has started. It also runs on the early co_return, so they do not hang when
    // the load was replaced or the cubit is gone.
    DashboardLoadDetail::FinishOnExit finishOnExit{std::move(completion)};
    const auto alive = guard();
    co_await loadShop(std::move(filter), loadId);
    // The guard is tested first because isRunningLoad reads members. A replaced load must leave
    // m_inFlight alone, since it now describes the newer load.
    if (!alive || !isRunningLoad(loadId))
        co_return;
    m_inFlight.reset();
    // The figures changed while this load was on its way (the gate opened meanwhile, so no
    // other load was asked): ask again for the figures after the change.
    if (m_stale && !isAfterLastChange(loadId) && m_loadEnabled)
        detach(loadDashboard(m_filter->state()));
}

QCoro::Task<void> DashboardDataCubit::loadShop(DashboardFilterState filter, quint64 loadId)
{
    const std::optional<DashboardStats> previous = state().stats;
    // Old figures stay through the reload and a failure only if they belong to the requested shop;
    // an error for shop B must not carry the figures of shop A.
    const bool sameShopReload = previous.has_value() && m_loadedShopId == filter.shopId;
    const std::optional<DashboardStats> kept = sameShopReload ? previous : std::nullopt;
    DashboardDataState loading = sameShopReload ? DashboardDataState::refreshing(*previous)
                                                : DashboardDataState::loadingState();
    // Made outside the co_await: g++ 12 mishandles temporaries inside a co_await expression.
    QCoro::Task<void> action = runAction(
        m_loadGeneration, std::move(loading),
        [this, filter, loadId, kept] { return fetchShop(filter, loadId, kept); },
        [kept](std::exception_ptr failure) {
            const AppFailure mapped =
                AppFailureMapper::from(failure, DashboardLoadDetail::loadFailedMessageKey());
            return DashboardDataState::error(mapped.displayMessage(), kept);
        });
    co_await std::move(action);
}

QCoro::Task<DashboardDataState> DashboardDataCubit::fetchShop(DashboardFilterState filter,
                                                              quint64 loadId,
                                                              std::optional<DashboardStats> kept)
{
    using namespace DashboardLoadDetail;
    // Refused before the call, because the repository would take an empty id as the session's
    // active shop. The throw reaches the failure handler in loadShop.
    if (!filter.shopId || filter.shopId->isEmpty())
        throw ServerException(noShopMessageKey());

    const auto alive = guard();
    // Held locally so the repository outlives the await even if the cubit does not.
    const std::shared_ptr<DashboardRepository> repository = m_repository;
    const QString shopId = *filter.shopId;
    auto call = repository->getDashboardData(shopId);
    const Either<Failure, DashboardStats> answer = co_await std::move(call);
    if (!alive)
        co_return DashboardDataState::initialState(); // the action emits nothing now
    // Only the newest load may invalidate the generation below; an older one doing so would drop
    // the newer load's result.
    const bool current = isRunningLoad(loadId);
    // The filter names another shop by now: neither the answer nor the failure is wanted.
    if (current && m_filter->state().shopId != filter.shopId)
        m_loadGeneration.invalidate();
    if (answer.isLeft()) {
        const QString &message = answer.leftValue().message;
        co_return DashboardDataState::error(message.isEmpty() ? loadFailedMessageKey() : message,
                                            kept);
    }
    if (current && m_filter->state().shopId == filter.shopId) {
        // Recorded only while the filter still names this shop. If a sale arrives during load 7
        // with the gate closed, 7 > 7 fails and m_stale stays true, so runLoad or ensureLoaded
        // asks again once the gate is open.
        m_loadedShopId = filter.shopId;
        if (isAfterLastChange(loadId))
            m_stale = false;
    }
    co_return DashboardDataState::loaded(answer.rightValue());
}

bool DashboardDataCubit::isRunningLoad(quint64 loadId) const
{
    return m_inFlight && m_inFlight->id == loadId;
}

// Joins a running load of the same shop unless the figures changed after it was asked, so repeated
// calls share one request.
QCoro::Task<void> DashboardDataCubit::refresh()
{
    if (!m_loadEnabled)
        co_return;
    DashboardFilterState current = m_filter->state();
    co_await loadDashboard(std::move(current));
}

void DashboardDataCubit::startRefresh()
{
    detach(refresh());
}

void DashboardDataCubit::setLoadEnabled(bool enabled)
{
    if (enabled == m_loadEnabled)
        return;
    m_loadEnabled = enabled;
    // Closing the gate leaves a running load to finish; it only holds back new ones.
    if (enabled)
        ensureLoaded();
}

void DashboardDataCubit::ensureLoaded()
{
    if (!m_loadEnabled || isClosed())
        return;
    const auto kind = state().kind;
    // A running load is left alone even if it was asked before a change: runLoad asks again when
    // it ends.
    if (kind == DashboardDataState::Kind::loading || kind == DashboardDataState::Kind::refreshing)
        return;
    if (state().stats && m_loadedShopId == m_filter->state().shopId && !m_stale)
        return;
    detach(loadDashboard(m_filter->state()));
}

void DashboardDataCubit::markStale()
{
    m_stale = true;
    // Must be set before refresh, which would otherwise join the outdated load. With m_nextLoadId
    // at 4, load 4 now counts as too old (4 > 4 is false) and the next one, 5, passes.
    m_lastLoadBeforeStale = m_nextLoadId;
    if (m_loadEnabled && !isClosed())
        detach(refresh());
}

void DashboardDataCubit::reset()
{
    // Closed first, so neither the state emitted below nor a filter reset that follows can start a
    // load.
    m_loadEnabled = false;
    m_loadedShopId.reset();
    m_stale = false;
    // The dropped load no longer passes isRunningLoad, so it cannot set m_loadedShopId or ask
    // again, yet its callers still end because runLoad holds the completion. m_nextLoadId keeps
    // counting, so an old id cannot match a later load.
    m_inFlight.reset();
    m_loadGeneration.invalidate();
    if (!isClosed())
        emitState(DashboardDataState::initialState());
}
