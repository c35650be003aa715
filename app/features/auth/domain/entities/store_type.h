#pragma once

#include <QString>
#include <optional>

// A kind of store offered at registration and in the shop form.
struct StoreTypeModel
{
    qint64 id = 0;
    QString name;
    QString slug;
    std::optional<QString> icon;
    std::optional<QString> description;
    bool isActive = true;
    qint64 sortOrder = 0;

    bool operator==(const StoreTypeModel &) const = default;
};
