/*
 * Picks the route a new session opens on and passes the session to the registry's AuthStatusCubit.
 */
#include "features/auth/presentation/cubits/sign_in_completion.h"

#include "core/di/service_registry.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/user_session.h"

QString locationAfterSignIn(const UserSession &session)
{
    // The lock outranks the role: a locked customer gets /app-pin, not /customer-dashboard.
    if (session.isPinRequired)
        return QStringLiteral("/app-pin");
    switch (session.user.role) {
    case UserRole::deliveryBoy:
        return QStringLiteral("/delivery-dashboard");
    case UserRole::customer:
        return QStringLiteral("/customer-dashboard");
    case UserRole::shopAdmin:
    case UserRole::shopManager:
    case UserRole::seller:
        break;
    }
    // Outside the switch, so a role value without a case also ends here.
    return QStringLiteral("/dashboard");
}

void reportSignInCompleted(const UserSession &session)
{
    auto &registry = ServiceRegistry::instance();
    if (!registry.isRegistered<AuthStatusCubit>())
        return;
    registry.get<AuthStatusCubit>()->loginCompleted(session);
}
