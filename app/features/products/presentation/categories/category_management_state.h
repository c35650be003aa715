#pragma once

#include "features/products/domain/entities/product.h"

#include <QList>
#include <QString>
#include <optional>

// The categories screen: the shop's categories as last loaded with local changes applied, and
// whether a load or a write runs.
struct CategoryManagementState
{
    QList<ProductCategory> categories;
    bool isLoading = false;
    bool isSaving = false;
    std::optional<QString> error; // the last failure, until the next operation starts

    bool operator==(const CategoryManagementState &) const = default;
};

// One category card.
struct CategoryRow
{
    ProductCategory category;
    QString rowKey; // the id, with a count appended when the id was listed before

    QString key() const { return rowKey; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;

    bool operator==(const CategoryRow &) const = default;
};
