#pragma once

#include "platform/state/cubit_observer.h"

// The process-wide observer of state holders: every error a state holder reports becomes a
// non-fatal crash report whose reason names the holder's type.
class AppBlocObserver : public CubitObserver
{
public:
    void onError(CubitBase &holder, std::exception_ptr error, const QString &stackTrace) override;

    // The one instance start-up installs.
    static AppBlocObserver &instance();
};
