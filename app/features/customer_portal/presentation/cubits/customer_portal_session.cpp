#include "features/customer_portal/presentation/cubits/customer_portal_session.h"

#include "core/di/service_registry.h"
#include "features/auth/presentation/cubit/auth_status_cubit.h"

QString signedInCustomerId()
{
    const auto session = sl<AuthStatusCubit>();
    if (!session || !session->state().isAuthenticated() || !session->state().session)
        return {};
    return session->state().session->user.id;
}
