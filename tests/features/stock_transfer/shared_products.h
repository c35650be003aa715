#pragma once

#include <QString>

// Shop 1 and shop 2 of the demo owner both sell these (the same SKU in each shop).
inline const QString riceAtShop1 = QStringLiteral("1");  // Sona Masoori Rice (loose), 85.5 kg
inline const QString riceAtShop2 = QStringLiteral("36"); // the same rice at shop 2, 40 kg
inline const QString basmatiAtShop1 = QStringLiteral("2");
inline const QString basmatiAtShop2 = QStringLiteral("37");
