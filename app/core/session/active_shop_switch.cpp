/*
 * Spreads a shop choice to the settings, the dashboard filter and the session as independent
 * steps. Each step logs its own standard exceptions, so one that fails doesn't stop the others,
 * and the caller isn't told when the stored parts are finished.
 */
#include "core/session/active_shop_switch.h"

#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/shared_pref.h"
#include "platform/async/detach.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcActiveShop, "quillo.dashboard.shopselector")

namespace active_shop_switch_detail {
// Outside the coroutines: a logging statement inside one makes g++ warn about its frame.
void logIgnoredFailure(const QString &what, const char *why)
{
    qCWarning(lcActiveShop) << "[ShopSelector]" << what << "failed:" << why;
}

// Takes its texts by value: the coroutine is detached and may still run after the caller's
// references are gone.
QCoro::Task<void> writeSetting(QString key, QString value)
{
    try {
        co_await SharedPref::setString(key, value);
    } catch (const std::exception &error) {
        logIgnoredFailure(QStringLiteral("Storing ") + key, error.what());
    }
}

// The shared pointer held by this coroutine keeps the session object alive until the update ends.
QCoro::Task<void> storeUser(std::shared_ptr<AuthStatusCubit> session, User user)
{
    try {
        co_await session->updateUser(std::move(user));
    } catch (const std::exception &error) {
        logIgnoredFailure(QStringLiteral("Updating the session"), error.what());
    }
}
} // namespace active_shop_switch_detail

void switchActiveShop(const std::shared_ptr<DashboardFilterCubit> &filter,
                      const std::shared_ptr<AuthStatusCubit> &session, const QString &shopId,
                      const QString &shopName)
{
    namespace d = active_shop_switch_detail;
    detach(d::writeSetting(QStringLiteral("shopId"), shopId));
    detach(d::writeSetting(QStringLiteral("shopName"), shopName));
    if (filter) {
        // Caught here so that a failing filter change still lets the session below take the shop.
        try {
            filter->setShop(shopId.isEmpty() ? std::nullopt : std::optional<QString>(shopId));
        } catch (const std::exception &error) {
            d::logIgnoredFailure(QStringLiteral("Setting the dashboard shop"), error.what());
        }
    }
    if (session && session->state().hasSession() && session->state().session) {
        // The changed user is built now from the current state; only storing it is left to the
        // detached task.
        User user =
            session->state().session->user.copyWith({.shopId = std::optional<QString>(shopId),
                                                     .shopName = std::optional<QString>(shopName)});
        detach(d::storeUser(session, std::move(user)));
    }
}
