/*
 * Backs the home tab's header, shop selector and loading status. It joins the statistics cubit,
 * the shop filter, the session and the router: a change in any of the first three rebuilds the
 * shop rows and then tells the views, whose getters read the current states afresh. The shops come
 * from the stored session or, failing that, from the statistics. Choosing a shop hands over to
 * switchActiveShop, and coming back from a screen opened here may reload the statistics.
 */
#include "features/dashboard/presentation/home/dashboard_home_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/router/app_router.h"
#include "core/session/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/dashboard_amounts.h"
#include "core/utils/shop_time.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"
#include "features/dashboard/presentation/navigation/navigation_texts.h"
#include "platform/async/detach.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDashboardHome, "quillo.dashboard.home")

namespace DashboardHomeDetail {
// Matches by prefix, so "/notifications/5" counts as well.
bool noRefreshOnReturn(const QString &location)
{
    return location.startsWith(QLatin1String("/notifications")) ||
           location.startsWith(QLatin1String("/add-product"));
}
} // namespace DashboardHomeDetail

QVariant ShopOptionRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return id;
    case 1:
        return name;
    default:
        return isSelected;
    }
}

// The session store and the session may be unregistered and arrive as null; the model then works
// without the session's shops and with the initial session state.
DashboardHomeModel::DashboardHomeModel(QObject *parent)
    : DashboardHomeModel(sl<DashboardDataCubit>(), sl<DashboardFilterCubit>(),
                         ServiceRegistry::instance().getIfRegistered<AuthLocalProvider>(),
                         ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>(),
                         AppRouter::instance(), parent)
{
}

DashboardHomeModel::DashboardHomeModel(std::shared_ptr<DashboardDataCubit> data,
                                       std::shared_ptr<DashboardFilterCubit> filter,
                                       std::shared_ptr<AuthLocalProvider> sessionStore,
                                       std::shared_ptr<AuthStatusCubit> session, AppRouter *router,
                                       QObject *parent)
    : QObject(parent)
    , m_data(std::move(data))
    , m_filter(std::move(filter))
    , m_sessionStore(std::move(sessionStore))
    , m_session(std::move(session))
    , m_router(router)
    , m_shopRows(new ListModel<ShopOptionRow>(this))
{
    // The rows are rebuilt before the signals, so a view that reacts to them finds the new list.
    // One handler serves all the sources, because the shops and the selected name draw on more
    // than one of them.
    const auto changed = [this] {
        showShops();
        emit stateChanged();
        emit headerChanged();
    };
    // The data and the filter are used without a null check here and in the getters, so both must
    // be given.
    connect(m_data.get(), &CubitBase::stateChanged, this, changed);
    connect(m_filter.get(), &CubitBase::stateChanged, this, changed);
    if (m_session)
        connect(m_session.get(), &CubitBase::stateChanged, this, changed);
    // The error text has its own signal because it also changes with the language, when the state
    // does not.
    connect(this, &DashboardHomeModel::stateChanged, this,
            &DashboardHomeModel::errorMessageChanged);
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this,
            &DashboardHomeModel::headerChanged);
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this,
            &DashboardHomeModel::errorMessageChanged);
    if (m_router)
        connect(m_router, &AppRouter::stackChanged, this, &DashboardHomeModel::onStackChanged);
    // Fills the rows from the states already held, before any signal has come.
    showShops();
}

DashboardHomeModel::~DashboardHomeModel() = default;

void DashboardHomeModel::refresh()
{
    // The outcome is not returned here; it arrives as a state change of m_data.
    detach(m_data->refresh());
}

void DashboardHomeModel::chooseShop(const QString &shopId)
{
    if (shopId.isEmpty())
        return;
    // The id must be among the shops on offer, and the name is taken from that list; an unknown id
    // changes nothing. Choosing the shop already selected is still passed on.
    const QList<DashboardShopOption> shops = currentShops();
    const auto chosen = std::find_if(shops.cbegin(), shops.cend(),
                                     [&](const auto &shop) { return shop.id == shopId; });
    if (chosen == shops.cend())
        return;
    switchActiveShop(m_filter, m_session, chosen->id, chosen->name);
}

void DashboardHomeModel::openScreen(const QString &location, const QVariant &extra)
{
    if (!m_router)
        return;
    // The depth must be taken before the push. Opened at depth 1, the screen lies at 2, and the
    // return is noticed when the depth is 1 again.
    m_returnDepth = m_router->depth();
    m_refreshOnReturn = !DashboardHomeDetail::noRefreshOnReturn(location);
    m_router->push(location, extra);
}

void DashboardHomeModel::onStackChanged()
{
    // Ignores changes while nothing opened here is pending or while the stack is still deeper than
    // at the opening. A jump below the recorded depth counts as a return too.
    if (!m_returnDepth || !m_router || m_router->depth() > *m_returnDepth)
        return;
    // Cleared first, so that one opening leads to at most one reload, also when the stack changes
    // again.
    m_returnDepth.reset();
    if (m_refreshOnReturn)
        refresh();
}

QList<DashboardShopOption>
DashboardHomeModel::shopsForSelector(const QList<DashboardShopOption> &session,
                                     const std::optional<DashboardStats> &stats)
{
    // The session's list wins as a whole; the two lists are never merged.
    if (!session.isEmpty())
        return session;
    return stats ? stats->stores : QList<DashboardShopOption>();
}

std::optional<DashboardShopOption>
DashboardHomeModel::selectedShop(const QList<DashboardShopOption> &shops,
                                 const std::optional<QString> &shopId)
{
    if (shops.isEmpty())
        return std::nullopt;
    // A missing or unknown id falls back to the first shop. With shops "1" and "2", an id of "2"
    // gives the second and an id of "9" the first, so only an empty list has no selection.
    const auto named = std::find_if(shops.cbegin(), shops.cend(),
                                    [&](const auto &shop) { return shopId && shop.id == *shopId; });
    return named != shops.cend() ? *named : shops.first();
}

QList<DashboardShopOption> DashboardHomeModel::sessionShops() const
{
    QList<DashboardShopOption> shops;
    if (!m_sessionStore)
        return shops;
    try {
        for (const AccessibleShop &shop : m_sessionStore->accessibleShops())
            shops.append({.id = shop.id, .name = shop.name});
    } catch (const std::exception &error) {
        qCWarning(lcDashboardHome)
            << "[Dashboard] Could not read the session's shops:" << error.what();
        // Drops the shops read before the failure. The empty result lets shopsForSelector fall
        // back to the statistics, where half a list would hide shops.
        shops.clear();
    }
    return shops;
}

QList<DashboardShopOption> DashboardHomeModel::currentShops() const
{
    return shopsForSelector(sessionShops(), m_data->state().stats);
}

void DashboardHomeModel::showShops()
{
    const QList<DashboardShopOption> shops = currentShops();
    const std::optional<DashboardShopOption> selected =
        selectedShop(shops, m_filter->state().shopId);
    QList<ShopOptionRow> rows;
    rows.reserve(shops.size());
    for (const DashboardShopOption &shop : shops) {
        // Ids 1, 2, 1 give two rows, and the first name seen for an id stays. As the ids are then
        // unique and the selected shop comes from the same list, exactly one row is marked unless
        // the list is empty.
        if (std::any_of(rows.cbegin(), rows.cend(),
                        [&](const auto &row) { return row.id == shop.id; }))
            continue; // one row per shop id
        rows.append(
            {.id = shop.id, .name = shop.name, .isSelected = selected && selected->id == shop.id});
    }
    m_shopRows->setRows(std::move(rows));
}

ActionStatus::Value DashboardHomeModel::status() const
{
    switch (m_data->state().kind) {
    case DashboardDataState::Kind::initial:
        return ActionStatus::Initial;
    case DashboardDataState::Kind::loading:
    // A reload reports Loading like a first load; hasStats tells whether figures can stay on
    // screen meanwhile.
    case DashboardDataState::Kind::refreshing:
        return ActionStatus::Loading;
    case DashboardDataState::Kind::loaded:
        return ActionStatus::Success;
    case DashboardDataState::Kind::error:
        return ActionStatus::Failure;
    }
    return ActionStatus::Initial;
}

bool DashboardHomeModel::hasStats() const
{
    return m_data->state().stats.has_value();
}

bool DashboardHomeModel::showErrorBanner() const
{
    const DashboardDataState &state = m_data->state();
    // A failure without statistics shows no banner; status() alone reports it, as Failure.
    return state.kind == DashboardDataState::Kind::error && state.stats.has_value();
}

QString DashboardHomeModel::errorMessage() const
{
    // The holder's own failures are text keys ("dash_error_load"); the service's are its words.
    const QString &message = m_data->state().message;
    return AppLocalizations::hasKey(message) ? AppLocalizations::tr(message) : message;
}

QString DashboardHomeModel::greetingKey() const
{
    // The hour is the shop's, not necessarily the device's.
    return DashboardAmounts::greetingKey(ShopTime::hour());
}

QString DashboardHomeModel::displayName() const
{
    return DashboardHeaderTexts::fromSession(m_session ? m_session->state()
                                                       : AuthStatusState::initial())
        .displayName;
}

QString DashboardHomeModel::initials() const
{
    return NavigationTexts::getInitials(displayName());
}

QString DashboardHomeModel::headerShopName() const
{
    // The selected shop goes first, then the session's shop name, then an empty text. A selected
    // shop with an empty name also falls through to the session.
    const QString selected = selectedShopName();
    if (!selected.isEmpty())
        return selected;
    return DashboardHeaderTexts::fromSession(m_session ? m_session->state()
                                                       : AuthStatusState::initial())
        .shopName.value_or(QString());
}

QString DashboardHomeModel::dateText() const
{
    // Every language code but "hi" gets English names. The pattern is the same for both, as in
    // "Mon, 5 Jan 2026".
    const QLocale locale = AppLanguage::currentCode() == QLatin1String("hi")
                               ? QLocale(QLocale::Hindi, QLocale::India)
                               : QLocale(QLocale::English, QLocale::India);
    return locale.toString(ShopTime::today(), QStringLiteral("ddd, d MMM yyyy"));
}

QString DashboardHomeModel::selectedShopName() const
{
    // Uses the same choice as showShops, so the header names the shop that is marked in the
    // selector.
    const std::optional<DashboardShopOption> selected =
        selectedShop(currentShops(), m_filter->state().shopId);
    return selected ? selected->name : QString();
}
