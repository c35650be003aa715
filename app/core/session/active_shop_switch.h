#pragma once

#include <QString>
#include <memory>

class AuthStatusCubit;
class DashboardFilterCubit;

// Makes a shop the active one, as every shop selector does: the settings "shopId" and
// "shopName" are written (not awaited), the dashboard filter takes the shop, and a signed-in
// user is stored with it. An empty id selects no shop. A missing filter or session is left out;
// failures are logged.
void switchActiveShop(const std::shared_ptr<DashboardFilterCubit> &filter,
                      const std::shared_ptr<AuthStatusCubit> &session, const QString &shopId,
                      const QString &shopName);
