/*
 * Starts the logout of the registered AuthStatusCubit and returns without waiting for its end.
 */
#include "core/session/sign_out_action.h"

#include "core/di/service_registry.h"
#include "core/session/auth_status_cubit.h"
#include "platform/async/detach.h"

SignOutAction::SignOutAction(QObject *parent)
    : QObject(parent)
{
}

void SignOutAction::signOut()
{
    detach(sl<AuthStatusCubit>()->logout());
}
