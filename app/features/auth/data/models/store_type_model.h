#pragma once

#include <QJsonObject>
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

    // Strict: "id" an integer, "name" and "slug" text, "icon" and "description" text or null,
    // "isActive" a flag, "sortOrder" an integer. Throws JsonTypeError for another shape.
    static StoreTypeModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const StoreTypeModel &) const = default;
};
