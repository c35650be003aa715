#pragma once

#include <QString>
#include <functional>

// Makes a shop the active one, as every shop selector does. The dashboard registers the one the
// app uses (it stores the shop in the settings and the session and shows it), so a screen that
// picks a shop looks this up instead of reaching into the dashboard.
struct ActiveShopSwitch
{
    std::function<void(const QString &shopId, const QString &shopName)> select;
};
