#pragma once

#include "shared/user_role.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The shop in which the signed-in user acts, with the user's role there.
struct ShopContextModel
{
    QString shopId;
    QString shopName;
    QString role; // the API name of the role, as sent

    UserRole userRole() const { return UserRoles::fromApi(role); }

    // shopId from "shopId", else "id"; name from "shopName", else "name"; role from "role".
    static ShopContextModel fromJson(const QJsonObject &json);
    // The first active row (a row without "status" counts as active), preferring the row of
    // preferredShopId; a row without "role" takes fallbackRole. None without any such row.
    static std::optional<ShopContextModel>
    firstActiveShop(const QJsonValue &rows, const std::optional<QString> &preferredShopId,
                    const QString &fallbackRole);

    bool operator==(const ShopContextModel &) const = default;
};
