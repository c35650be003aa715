#pragma once

void configureCoreDI();
// The Bluetooth platform (or the capture device), its permission check and the printer service;
// part of configureCoreDI.
void configurePrinterDI();
void configureCrashReportingDI();
