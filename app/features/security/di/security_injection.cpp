#include "core/di/feature_registrations.h"

void configureSecurityDI() {}
