#pragma once

#include <QCoro/QCoroTask>

// Fills the registry at start-up: the core services, the session, crash reporting, then each
// feature's registration in a fixed order.
QCoro::Task<void> setupDependencyInjections();

void configureCoreDI();
void configureCrashReportingDI();
