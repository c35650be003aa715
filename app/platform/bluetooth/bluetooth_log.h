#pragma once

#include <QLoggingCategory>

// The "bluetooth" category of every line the Bluetooth code writes.
Q_DECLARE_LOGGING_CATEGORY(lcRfcomm)
