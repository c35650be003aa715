/*
 * Wires the sale feature into the shared service registry: data sources first, then the held-order
 * book and repository built on them, then the cubits that use the repository. Each registration
 * passes a function that looks its dependencies up with sl, so the pieces find one another by
 * type. The cart is also tied to the session: a change of user or shop makes it load its counters
 * and stored lines again.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/datasources/pos_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/repositories/pos_repository_impl.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/presentation/screen/sale_close_guard.h"
#include "features/pos/presentation/screen/sale_notices.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"
#include "platform/async/detach.h"

namespace {

// The cart belongs to the signed-in user at the active shop: when either changes, the cart
// shows that scope's stored lines and counters.
void followSaleScope(const std::shared_ptr<PosCartCubit> &cart)
{
    const auto session = sl<AuthLocalProvider>();
    const auto status = sl<AuthStatusCubit>();
    // Held through a shared pointer because the slot's captures are const: the slot can still
    // replace the scope it compares with at the next signal.
    auto last = std::make_shared<SaleScope>(PosRepositoryImpl::scopeOf(*session));
    // The cart is the connection's context object, so the connection ends with it and the raw
    // pointer in the slot is not used afterwards; capturing the shared pointer would let the
    // connection keep the cart alive.
    QObject::connect(status.get(), &CubitBase::stateChanged, cart.get(),
                     [cart = cart.get(), session, last] {
                         const SaleScope scope = PosRepositoryImpl::scopeOf(*session);
                         // The status can change while user and shop stay the same; without this
                         // check each such change would load the stored cart again.
                         if (scope == *last)
                             return;
                         *last = scope;
                         detach(cart->loadOrderCounts());
                         detach(cart->loadStoredCart());
                     });
}

} // namespace

void configurePosDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerSingleton<PosLocalDataSource>(
        [] { return std::make_shared<PosLocalDataSource>([] { return SharedPref::load(); }); });
    registry.registerSingleton<PosRemoteDataSource>(
        [] { return std::make_shared<PosRemoteDataSource>(sl<ApiService>()); });
    registry.registerSingleton<DeliveryOrdersRemoteDataSource>(
        [] { return std::make_shared<DeliveryOrdersRemoteDataSource>(sl<ApiService>()); });
    // The book gets a function instead of a scope, so a change of user or shop after its creation
    // is seen at the next call.
    registry.registerSingleton<HeldOrderBook>([] {
        const auto session = sl<AuthLocalProvider>();
        return std::make_shared<HeldOrderBook>(
            sl<PosLocalDataSource>(), [session] { return PosRepositoryImpl::scopeOf(*session); });
    });
    registry.registerSingleton<PosRepository>([] {
        return std::make_shared<PosRepositoryImpl>(PosRepositoryImpl::Sources{
            .remote = sl<PosRemoteDataSource>(),
            .deliveries = sl<DeliveryOrdersRemoteDataSource>(),
            .local = sl<PosLocalDataSource>(),
            .heldOrders = sl<HeldOrderBook>(),
            .ranking = sl<ShopCategoryStatsLocalDataSource>(),
            .session = sl<AuthLocalProvider>(),
        });
    });
    registry.registerSingleton<PosCartCubit>([] {
        const auto cart =
            std::make_shared<PosCartCubit>(sl<PosRepository>(), [](const QString &message) {
                SaleNotices::instance().fail(message);
            });
        // Takes the scope at the cart's creation as its starting point, so only later changes
        // trigger a load.
        followSaleScope(cart);
        SaleCloseGuard::instance().watch(cart);
        return cart;
    });
    registry.registerFactory<PosCheckoutCubit>(
        [] { return std::make_shared<PosCheckoutCubit>(sl<PosRepository>()); });
    // Comes after the registrations because it resolves the repository at once, and with it the
    // sources above, the API service, the category ranking and the session, which must be
    // registered by then.
    detach(sl<PosRepository>()->initFromStorage());
}
