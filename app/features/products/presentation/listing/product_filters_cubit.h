#pragma once

#include "features/products/domain/entities/product_filters.h"
#include "platform/state/cubit.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The Products tab's filter value: category, stock level and order. Each setter emits only
// when the value changes. QML names the stock levels "all", "inStock", "lowStock",
// "outOfStock" and the orders "name", "priceAsc", "priceDesc", "stockAsc", "stockDesc".
class ProductFiltersCubit : public StateHolderBase(Cubit<ProductFilters>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The products tab makes its filters")
    Q_PROPERTY(QString categoryId READ categoryId NOTIFY stateChanged) // empty: all
    Q_PROPERTY(QString stockStatus READ stockStatusName NOTIFY stateChanged)
    Q_PROPERTY(QString sortBy READ sortByName NOTIFY stateChanged)
    // ProductFilters::sortApplies.
    Q_PROPERTY(bool sortApplies READ sortApplies NOTIFY stateChanged)

public:
    explicit ProductFiltersCubit(QObject *parent = nullptr);

    // None selects all categories.
    void setCategory(std::optional<QString> categoryId);
    void setStockStatus(StockFilterStatus status);
    void setSortBy(ProductSortBy sortBy);
    void resetFilters();

    // From QML: an empty id selects all categories; unknown names change nothing.
    Q_INVOKABLE void selectCategory(const QString &categoryId);
    Q_INVOKABLE void selectStockStatus(const QString &name);
    Q_INVOKABLE void selectSortBy(const QString &name);

    QString categoryId() const { return state().categoryId.value_or(QString()); }
    QString stockStatusName() const;
    QString sortByName() const;
    bool sortApplies() const { return state().sortApplies(); }

    static std::optional<StockFilterStatus> stockStatusFromName(const QString &name);
    static std::optional<ProductSortBy> sortByFromName(const QString &name);
};
