#pragma once

#include <QCoro/QCoroTask>

// The ordered start-up steps that finish before the first frame. Each step is awaited.
QCoro::Task<void> bootstrap();

// Services that need the registry and the settings: synchronisation, then the crash report queue.
QCoro::Task<void> initializePlatformServices();
