/*
 * Holds which shop the reports are for. The session is read once, while the initial state is
 * built, and is not kept, so a later change of its active shop does not move the choice; after
 * that the choice changes through setShop.
 */
#include "features/reports/presentation/cubits/reports_filter_cubit.h"

#include "core/storage/auth_local_provider.h"

namespace ReportsFilterDetail {
std::optional<QString> startingShop(const AuthLocalProvider *session)
{
    if (!session)
        return std::nullopt;
    const QString active = session->activeShopId();
    if (!active.isEmpty())
        return active;
    const QList<AccessibleShop> shops = session->accessibleShops();
    if (!shops.isEmpty())
        return shops.first().id;
    return std::nullopt;
}
} // namespace ReportsFilterDetail

ReportsFilterCubit::ReportsFilterCubit(std::shared_ptr<AuthLocalProvider> session, QObject *parent)
    : Cubit(ReportsFilterState{.shopId = ReportsFilterDetail::startingShop(session.get())}, parent)
{
}

void ReportsFilterCubit::setShop(std::optional<QString> shopId)
{
    emitState(ReportsFilterState{.shopId = std::move(shopId)});
}

void ReportsFilterCubit::setShopId(const QString &shopId)
{
    // An empty id must become nullopt: an optional holding an empty string would compare as a
    // different state.
    setShop(shopId.isEmpty() ? std::nullopt : std::optional<QString>(shopId));
}
