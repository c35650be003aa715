#include "core/services/app_system_ui.h"

QCoro::Task<void> AppSystemUi::configure()
{
    // Desktop windows draw no status bar and no navigation bar: nothing to set up.
    co_return;
}
