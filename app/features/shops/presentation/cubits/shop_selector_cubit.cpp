/*
 * Backs a shop picker with the current shop's name, the rows to choose from and a text for when
 * there are none. Its own state holds just the name; rows, status and placeholder are derived from
 * the shared shop list. The name is set by start(), by the filter's listener and by chooseShop(),
 * which also hands the choice to switchActiveShop(). A change of the list or of the name raises
 * rowsChanged, which rebuilds the rows. The list and the filter may both be absent, so they are
 * checked before use.
 */
#include "features/shops/presentation/cubits/shop_selector_cubit.h"

#include "core/di/service_registry.h"
#include "core/session/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/shared_pref.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"
#include "platform/async/detach.h"

ShopSelectorCubit::ShopSelectorCubit(QObject *parent)
    : ShopSelectorCubit(ServiceRegistry::instance().getIfRegistered<ShopListingCubit>(),
                        ServiceRegistry::instance().getIfRegistered<DashboardFilterCubit>(),
                        ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>(), parent)
{
}

ShopSelectorCubit::ShopSelectorCubit(std::shared_ptr<ShopListingCubit> shops,
                                     std::shared_ptr<DashboardFilterCubit> filter,
                                     std::shared_ptr<AuthStatusCubit> session, QObject *parent)
    : Cubit<ShopSelectorState>({}, parent)
    , m_shops(std::move(shops))
    , m_filter(std::move(filter))
    , m_session(std::move(session))
    , m_rows(new ListModel<ShopChoiceRow>(this))
{
    if (m_shops)
        connect(m_shops.get(), &CubitBase::stateChanged, this, &ShopSelectorCubit::rowsChanged);
    // The active shop may change elsewhere (the shops screen moves off a deleted one): the
    // name follows the stored one.
    if (m_filter)
        m_filter->listen(this, [this](const DashboardFilterState &filter) {
            // The name is read from the preferences at the moment the filter emits, so whoever
            // switches the shop must store "shopName" before changing the filter, or the old name
            // is shown.
            const QString stored =
                SharedPref::isLoaded()
                    ? SharedPref::getString(QStringLiteral("shopName"), QString())
                    : QString();
            // No shop in the filter clears the name. A shop without a stored name leaves the shown
            // one as it is.
            if (!filter.shopId)
                emitState({});
            else if (!stored.isEmpty())
                emitState({.currentShopName = stored});
        });
    // The rows' current mark follows the shown name.
    connect(this, &CubitBase::stateChanged, this, &ShopSelectorCubit::rowsChanged);
    connect(this, &ShopSelectorCubit::rowsChanged, this, &ShopSelectorCubit::showRows);
    // The list may have been loaded before this cubit existed, and then no signal would fill the
    // rows.
    showRows();
}

QVariant ShopChoiceRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return id;
    case 1:
        return name;
    default:
        return isCurrent;
    }
}

ShopSelectorCubit::~ShopSelectorCubit() = default;

void ShopSelectorCubit::start(const QString &initialShopName)
{
    const QString stored = SharedPref::isLoaded()
                               ? SharedPref::getString(QStringLiteral("shopName"), QString())
                               : QString();
    // The stored name wins; the given one is only the fallback, also while the preferences are not
    // loaded.
    emitState({.currentShopName = stored.isEmpty() ? initialShopName : stored});
}

void ShopSelectorCubit::menuOpened()
{
    if (!m_shops)
        return;
    const ShopListingState &list = m_shops->state();
    // Loads only when the list is empty and idle, so opening the menu again after a failure or an
    // empty answer tries once more.
    if (list.loading != ListLoad::None || !list.shops.isEmpty())
        return;
    detach(m_shops->loadInitialData());
}

void ShopSelectorCubit::chooseShop(const QString &shopId)
{
    if (!m_shops || shopId.isEmpty() || shopId == placeholderValue)
        return;
    const QList<Shop> &shops = m_shops->state().shops;
    const auto chosen = std::find_if(shops.begin(), shops.end(),
                                     [&](const Shop &shop) { return shop.id == shopId; });
    if (chosen == shops.end())
        return;
    // Copied because `chosen` points into the list's state, which listeners run by the two calls
    // below could replace.
    const QString name = chosen->name;

    emitState({.currentShopName = name});
    switchActiveShop(m_filter, m_session, shopId, name);
}

QString ShopSelectorCubit::placeholderTextFor(const ShopListingState &list)
{
    // Shops come first: while three listed shops refresh there is no placeholder, whereas an empty
    // list that loads says so.
    if (!list.shops.isEmpty())
        return QString();
    if (list.loading != ListLoad::None)
        return QStringLiteral("Loading shops...");
    if (list.errorMessage)
        return *list.errorMessage;
    return QStringLiteral("No shops found");
}

void ShopSelectorCubit::setInitialShopName(const QString &name)
{
    if (name == m_initialShopName)
        return;
    m_initialShopName = name;
    emit initialShopNameChanged();
}

void ShopSelectorCubit::showRows()
{
    QList<ShopChoiceRow> rows;
    if (m_shops) {
        for (const Shop &shop : m_shops->state().shops)
            rows.append(
                {.id = shop.id, .name = shop.name, .isCurrent = shop.name == currentShopName()});
    }
    m_rows->setRows(std::move(rows));
}

ActionStatus::Value ShopSelectorCubit::statusFor(const ShopListingState &list)
{
    // Loading comes first here, unlike in placeholderTextFor(): three shops being refreshed give
    // Loading. Once idle they give Success, even if the refresh failed; Failure needs an empty
    // list.
    if (list.loading != ListLoad::None)
        return ActionStatus::Loading;
    if (!list.shops.isEmpty())
        return ActionStatus::Success;
    return list.errorMessage ? ActionStatus::Failure : ActionStatus::Initial;
}

ActionStatus::Value ShopSelectorCubit::status() const
{
    return m_shops ? statusFor(m_shops->state()) : ActionStatus::Initial;
}

QString ShopSelectorCubit::placeholderText() const
{
    // Without a list, a default state stands in and gives "No shops found".
    return m_shops ? placeholderTextFor(m_shops->state()) : placeholderTextFor({});
}

void ShopSelectorCubit::componentComplete()
{
    // QML calls this after the object's initial properties are set, so the initial name is known
    // by now.
    start(m_initialShopName);
}
