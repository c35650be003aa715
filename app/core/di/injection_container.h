#pragma once

#include <QCoro/QCoroTask>

// Fills the registry at start-up: the core services, the session, crash reporting, then each
// feature's registration in a fixed order.
QCoro::Task<void> setupDependencyInjections();

void configureCoreDI();
// The Bluetooth platform (or the capture device), its permission check and the printer service;
// part of configureCoreDI.
void configurePrinterDI();
void configureCrashReportingDI();
