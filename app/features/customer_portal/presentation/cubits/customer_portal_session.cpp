/*
 * Reads the signed-in user from the app's authentication state and gives out the id and name the
 * portal's state holders are built with.
 */
#include "features/customer_portal/presentation/cubits/customer_portal_session.h"

#include "core/di/service_registry.h"
#include "core/session/auth_status_cubit.h"

namespace CustomerPortalSession {

std::optional<User> signedInUser()
{
    const auto session = sl<AuthStatusCubit>();
    // The order counts: each test makes the next one possible, and the return below needs all
    // three.
    if (!session || !session->state().isAuthenticated() || !session->state().session)
        return std::nullopt;
    return session->state().session->user;
}

} // namespace CustomerPortalSession

QString signedInCustomerId()
{
    const std::optional<User> user = CustomerPortalSession::signedInUser();
    // An empty id is what makes CustomerPortalTab::loadWith return at once.
    return user ? user->id : QString();
}

QString signedInCustomerName()
{
    const std::optional<User> user = CustomerPortalSession::signedInUser();
    return user ? user->name : QString();
}
