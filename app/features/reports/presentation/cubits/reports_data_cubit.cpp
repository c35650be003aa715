/*
 * Loads the reports for the filter's shop and turns each state into what the page shows. A filter
 * change or load() runs loadReports, which emits Loading, waits for the repository, then emits
 * Success or Failure. The listener set up in the constructor refills the list models from the
 * delivered state, while the trend, delivery and insight getters compute from the current state
 * when read. Loads may overlap, so each takes a ticket from m_generation and checks it after
 * waiting.
 */
#include "features/reports/presentation/cubits/reports_data_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/storage/auth_local_provider.h"
#include "core/sync/shop_list_changes.h"
#include "features/reports/domain/repositories/reports_repository.h"
#include "features/reports/presentation/widgets/reports_figures.h"

#include <algorithm>

ReportsDataCubit::ReportsDataCubit(QObject *parent)
    : ReportsDataCubit(sl<ReportsRepository>(), sl<ReportsFilterCubit>(), sl<AuthLocalProvider>(),
                       parent)
{
}

ReportsDataCubit::ReportsDataCubit(std::shared_ptr<ReportsRepository> repository,
                                   std::shared_ptr<ReportsFilterCubit> filter,
                                   std::shared_ptr<AuthLocalProvider> session, QObject *parent)
    : Cubit(ReportsDataState(), parent)
    , m_repository(std::move(repository))
    , m_filter(std::move(filter))
    , m_session(std::move(session))
    , m_shopOptions(new ListModel<ReportsShopRow>(this))
    , m_summaryCards(new ListModel<ReportsSummaryRow>(this))
    , m_shopRows(new ListModel<ReportsRankRow>(this))
    , m_sellerRows(new ListModel<ReportsRankRow>(this))
{
    // Without data the three figure models are emptied, but the shop options are still filled, so
    // another shop can be chosen while loading or after a failure.
    listen(this, [this](const ReportsDataState &delivered) {
        const bool shown = delivered.data.has_value();
        m_shopOptions->setRows(rowsOf<ReportsShopRow>(delivered.shops));
        m_summaryCards->setRows(shown ? ReportsSummaryRow::allOf(delivered.data->summaryCards)
                                      : QList<ReportsSummaryRow>());
        m_shopRows->setRows(shown ? ReportsRankRow::shopsOf(delivered.data->revenueByShop)
                                  : QList<ReportsRankRow>());
        m_sellerRows->setRows(shown ? ReportsRankRow::sellersOf(delivered.data->salesBySeller)
                                    : QList<ReportsRankRow>());
    });
    // The connection is kept so that stopFollowing can cut it.
    m_filterSubscription = m_filter->listen(
        this, [this](const ReportsFilterState &chosen) { detachReported(loadReports(chosen)); });
    connect(&ShopListChanges::instance(), &ShopListChanges::changed, this,
            &ReportsDataCubit::followShopList);
    connect(this, &CubitBase::closedChanged, this, &ReportsDataCubit::stopFollowing);
    // The text depends on both the state and the language, so either change has to announce it.
    connect(this, &CubitBase::stateChanged, this, &ReportsDataCubit::errorMessageChanged);
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this,
            &ReportsDataCubit::errorMessageChanged);
}

ReportsDataCubit::~ReportsDataCubit() = default;

void ReportsDataCubit::stopFollowing()
{
    // Disconnected first, so closing the filter cannot start a load through this subscription.
    disconnect(m_filterSubscription);
    m_filter->close();
}

void ReportsDataCubit::followShopList()
{
    if (isClosed())
        return;
    const std::optional<QString> chosen = m_filter->state().shopId;
    if (chosen && m_session) {
        const QList<AccessibleShop> shops = m_session->accessibleShops();
        // With "b" chosen and only "a" and "c" left, the filter moves to "a"; with no shop left it
        // is set to none. A shop that is still there is loaded again below, since its details may
        // have changed.
        const bool gone =
            std::none_of(shops.cbegin(), shops.cend(),
                         [&](const AccessibleShop &shop) { return shop.id == *chosen; });
        if (gone) {
            // The filter's change loads the reports of the shop chosen now.
            m_filter->setShop(shops.isEmpty() ? std::nullopt
                                              : std::optional<QString>(shops.first().id));
            return;
        }
    }
    load();
}

QCoro::Task<void> ReportsDataCubit::loadReports(ReportsFilterState filter)
{
    if (isClosed())
        co_return;
    const Guard alive = guard();
    const quint64 ticket = m_generation.next();
    const std::optional<QString> requested = filter.shopId;
    // The outer optional is empty before the first load, which therefore never counts as a change
    // of shop. An inner empty value means that no shop was named, so going from "a" to none is a
    // change.
    const bool shopChanged = m_lastRequested && *m_lastRequested != requested;
    m_lastRequested = requested;

    ReportsDataState before = state();
    // Figures of another shop are dropped at once, so they never stand under the new choice; a
    // reload of the same shop keeps them.
    const std::optional<ShopReports> kept = shopChanged ? std::nullopt : before.data;
    const QList<ReportShopOption> shops = kept ? kept->shops : before.shops;
    emitState({.status = ActionStatus::Loading, .data = kept, .shops = shops});

    const auto stillWanted = [&] {
        // `alive` has to come first: && stops there when it is false, and the other operands read
        // members of this object.
        return alive && m_generation.isCurrent(ticket) && m_filter->state().shopId == requested;
    };
    const QList<AccessibleShop> accessible =
        m_session ? m_session->accessibleShops() : QList<AccessibleShop>();
    // The call runs on a local pointer, so the repository outlives the wait even if this cubit
    // does not.
    const std::shared_ptr<ReportsRepository> repository = m_repository;
    auto call = repository->getShopReports(accessible, requested);
    const Either<Failure, ShopReports> answer = co_await std::move(call);
    if (!stillWanted())
        co_return;
    if (answer.isLeft()) {
        const QString message = answer.leftValue().message.trimmed();
        // A blank message is replaced by a text key, so a failure always has something to show.
        // The kept figures go along with it.
        emitState(
            {.status = ActionStatus::Failure,
             .data = kept,
             .shops = shops,
             .message = message.isEmpty() ? QStringLiteral("error_loading_reports") : message});
        co_return;
    }
    QList<ReportShopOption> options = answer.rightValue().shops;
    emitState({.status = ActionStatus::Success,
               .data = answer.rightValue(),
               .shops = std::move(options)});
}

QCoro::Task<void> ReportsDataCubit::refresh()
{
    auto load = loadReports(m_filter->state());
    co_await std::move(load);
}

void ReportsDataCubit::load()
{
    detachReported(refresh());
}

QString ReportsDataCubit::errorMessage() const
{
    // For example, "error_server" is looked up in the translations, while "Shop is closed" is
    // returned as it is.
    const QString &message = state().message;
    // The repository's own failures are text keys; the service's refusals are shown as written.
    return message.startsWith(u"error_") ? AppLocalizations::tr(message) : message;
}

int ReportsDataCubit::currentShopIndex() const
{
    const QList<ReportShopOption> &shops = state().shops;
    if (shops.isEmpty())
        return -1;
    const QString chosen = m_filter->shopId();
    for (int i = 0; i < shops.size(); ++i) {
        if (shops.at(i).id == chosen)
            return i;
    }
    // A chosen id that is not among the options, or no choice at all, points at the first option:
    // with "a" and "b" offered and "x" chosen the index is 0.
    return 0;
}

QString ReportsDataCubit::currentShopName() const
{
    const int index = currentShopIndex();
    // The index is -1 without options, which must not reach at().
    return index >= 0 ? state().shops.at(index).name : QString();
}

ReportsSalesTrendView ReportsDataCubit::salesTrend() const
{
    return state().data ? ReportsFigures::trendOf(state().data->salesTrend)
                        : ReportsSalesTrendView();
}

ReportsDeliveryView ReportsDataCubit::delivery() const
{
    return state().data ? ReportsFigures::deliveryOf(state().data->deliveryOrders)
                        : ReportsDeliveryView();
}

QString ReportsDataCubit::shopInsight() const
{
    return state().data ? ReportsFigures::shopInsight(state().data->revenueByShop) : QString();
}

QString ReportsDataCubit::sellerInsight() const
{
    return state().data ? ReportsFigures::sellerInsight(state().data->salesBySeller) : QString();
}
