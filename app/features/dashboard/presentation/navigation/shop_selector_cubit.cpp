/*
 * Holds the name of the shop currently shown, offers the loaded shops as rows, and carries a
 * choice to the places that depend on it. A change of the shop list or of this cubit's own state
 * raises rowsChanged, which rebuilds the rows and their current mark. Choosing a shop updates the
 * shown name first, then the stored settings, the dashboard filter and the session's user.
 * Failures in those later steps are logged and do not undo the choice.
 */
#include "features/dashboard/presentation/navigation/shop_selector_cubit.h"

#include "core/di/service_registry.h"
#include "core/storage/shared_pref.h"
#include "features/auth/presentation/cubit/auth_status_cubit.h"
#include "features/dashboard/presentation/cubits/dashboard_filter/dashboard_filter_cubit.h"
#include "features/shops/presentation/cubit/shop_listing_cubit.h"
#include "platform/async/detach.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShopSelector, "quillo.dashboard.shopselector")

namespace shop_selector_detail {
// chooseShop writes both keys; start reads back only the name.
const QString shopIdKey = QStringLiteral("shopId");
const QString shopNameKey = QStringLiteral("shopName");

// Outside the coroutines: a logging statement inside one makes g++ warn about its frame.
void logIgnoredFailure(const QString &what, const char *why)
{
    qCWarning(lcShopSelector) << "[ShopSelector]" << what << "failed:" << why;
}

// Runs detached from chooseShop, so the texts are taken by value to outlive the caller, and a
// failure ends here as a warning because nobody awaits the result.
QCoro::Task<void> writeSetting(QString key, QString value)
{
    try {
        co_await SharedPref::setString(key, value);
    } catch (const std::exception &error) {
        logIgnoredFailure(QStringLiteral("Storing ") + key, error.what());
    }
}

// The shared pointer taken by value keeps the session cubit alive until the update ends, even if
// the selector is destroyed meanwhile.
QCoro::Task<void> storeUser(std::shared_ptr<AuthStatusCubit> session, User user)
{
    try {
        co_await session->updateUser(std::move(user));
    } catch (const std::exception &error) {
        logIgnoredFailure(QStringLiteral("Updating the session"), error.what());
    }
}
} // namespace shop_selector_detail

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
    // The rows' current mark follows the shown name.
    connect(this, &CubitBase::stateChanged, this, &ShopSelectorCubit::rowsChanged);
    // Qt calls slots in the order they were connected, so the rows are rebuilt before any slot
    // that connects to rowsChanged later.
    connect(this, &ShopSelectorCubit::rowsChanged, this, &ShopSelectorCubit::showRows);
    // The shop list may already be loaded, in which case no change signal would come to fill the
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

// A stored non-empty name wins over `initialShopName`. Settings that are not loaded yet count as
// holding no name, so the initial one is shown.
void ShopSelectorCubit::start(const QString &initialShopName)
{
    const QString stored = SharedPref::isLoaded()
                               ? SharedPref::getString(shop_selector_detail::shopNameKey, QString())
                               : QString();
    emitState({.currentShopName = stored.isEmpty() ? initialShopName : stored});
}

void ShopSelectorCubit::menuOpened()
{
    if (!m_shops)
        return;
    const ShopListingState &list = m_shops->state();
    // Loads only when the list is empty and no request is running. An earlier error is not looked
    // at, so opening the menu again after a failed load tries once more.
    if (list.isLoading || list.isRefreshing || !list.shops.isEmpty())
        return;
    detach(m_shops->loadInitialData());
}

// Ignores an empty id, the placeholder row's value and ids that are not in the loaded list, so
// nothing is stored for a shop that cannot be named.
void ShopSelectorCubit::chooseShop(const QString &shopId)
{
    namespace d = shop_selector_detail;
    if (!m_shops || shopId.isEmpty() || shopId == placeholderValue)
        return;
    const QList<Shop> &shops = m_shops->state().shops;
    const auto chosen = std::find_if(shops.begin(), shops.end(),
                                     [&](const Shop &shop) { return shop.id == shopId; });
    if (chosen == shops.end())
        return;
    // Copied before emitState, because listeners run inside that call and `chosen` points into the
    // shop cubit's own list.
    const QString name = chosen->name;

    emitState({.currentShopName = name});
    detach(d::writeSetting(d::shopIdKey, shopId));
    detach(d::writeSetting(d::shopNameKey, name));
    if (m_filter) {
        // Caught here so that a failing filter does not keep the session's user from being updated
        // below.
        try {
            m_filter->setShop(shopId);
        } catch (const std::exception &error) {
            d::logIgnoredFailure(QStringLiteral("Setting the dashboard shop"), error.what());
        }
    }
    if (m_session && m_session->state().hasSession() && m_session->state().session) {
        // Works on a copy of the user with the new shop id and name; the session itself changes
        // only through updateUser.
        User user = m_session->state().session->user.copyWith(
            {.shopId = std::optional<QString>(shopId), .shopName = std::optional<QString>(name)});
        detach(d::storeUser(m_session, std::move(user)));
    }
}

// The order of the tests sets the priority: loaded shops need no placeholder even during a
// refresh, and a running request hides an older error message.
QString ShopSelectorCubit::placeholderTextFor(const ShopListingState &list)
{
    if (!list.shops.isEmpty())
        return QString();
    if (list.isLoading || list.isRefreshing)
        return QStringLiteral("Loading shops...");
    if (list.errorMessage)
        return *list.errorMessage;
    return QStringLiteral("No shops found");
}

void ShopSelectorCubit::setInitialShopName(const QString &name)
{
    if (name == m_initialShopName)
        return;
    // Only stored here; componentComplete hands it to start.
    m_initialShopName = name;
    emit initialShopNameChanged();
}

// Rebuilds the whole list, which is empty without a shop cubit. The current mark compares names,
// since the state is set by name.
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

bool ShopSelectorCubit::isBusy() const
{
    return m_shops && (m_shops->state().isLoading || m_shops->state().isRefreshing);
}

QString ShopSelectorCubit::placeholderText() const
{
    return m_shops ? placeholderTextFor(m_shops->state()) : placeholderTextFor({});
}

void ShopSelectorCubit::componentComplete()
{
    // QML calls this after the declared properties are set, so the initial name is known by now.
    start(m_initialShopName);
}
