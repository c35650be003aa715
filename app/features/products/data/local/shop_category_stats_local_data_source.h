#pragma once

#include "core/network/api_response.h"
#include "features/products/domain/entities/product.h"
#include "platform/prefs/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct DashboardStats;

// One line of a placed order, as the ranking counts it.
struct SoldLine
{
    QString categoryId; // empty: not counted
    double quantity = 0;
    double unitPrice = 0; // rupees
};

// The sales of one category in one shop, as this device has seen them.
struct ShopCategoryStats
{
    QString shopId;
    QString categoryId;
    qint64 salesVolume = 0; // units; a weighed line counts its quantity rounded up; sums stop at
                            // the largest 64-bit number
    double revenue = 0;
    int rank = 0; // 1-based within the shop; 9999 until the ranks are next computed
    QDateTime lastSaleAt;
    QDateTime updatedAt;

    bool operator==(const ShopCategoryStats &) const = default;
};

// Orders each shop's categories by what the shop sells, from a table of sales per shop and
// category kept on the device. The table grows from the shop's checkouts and is raised (never
// lowered) by the products' lifetime figures and the dashboard's category statistics. It is
// never cleared and is written whole after every change; failures are logged, never reported.
class ShopCategoryStatsLocalDataSource
{
public:
    using StoreOpener = std::function<QCoro::Task<std::shared_ptr<PreferencesStore>>()>;
    // The dashboard's category statistics of a shop (its "salesByCategory", "topSelling" and
    // "leastSelling" lists).
    using CategoryStatsFetcher =
        std::function<QCoro::Task<ApiResponse<QJsonObject>>(QString shopId)>;

    ShopCategoryStatsLocalDataSource(StoreOpener openStore, CategoryStatsFetcher fetchStats);

    // Opens the store once and loads the table; unreadable rows are skipped.
    QCoro::Task<void> init();

    // By the shop's rank, then volume, then name; without sales in the shop, by the volume of
    // all shops, then name; without any sales, the list as given.
    QList<ProductCategory> getSortedCategories(const QList<ProductCategory> &categories,
                                               const QString &shopId) const;
    // Adds a placed order's lines (each quantity rounded up; lines without a category skipped).
    QCoro::Task<void> recordOrderCheckout(QList<SoldLine> lines, QString shopId);
    QCoro::Task<void> seedStatsFromProducts(QList<Product> products, QString shopId);
    QCoro::Task<void> seedStatsFromCategoryStatsApi(QList<ProductCategory> categories,
                                                    QString shopId);
    QCoro::Task<void> seedStatsFromDashboardStats(QList<ProductCategory> categories, QString shopId,
                                                  DashboardStats stats);
    void recalculateRanks(const QString &shopId);

    QList<ShopCategoryStats> rowsOf(const QString &shopId) const { return m_table.value(shopId); }

    static constexpr int unrankedRank = 9999;

private:
    ShopCategoryStats *rowOf(const QString &shopId, const QString &categoryId);
    void putRow(ShopCategoryStats row);
    // Applies sales-by-category rows with units from the top and least selling rows; true when
    // a row was created or raised.
    bool applyCategoryPerformance(const QList<ProductCategory> &categories,
                                  const QJsonArray &salesByCategory, const QJsonArray &topSelling,
                                  const QJsonArray &leastSelling, const QString &shopId);
    void loadFromStorage();
    QCoro::Task<void> saveToStorage();

    StoreOpener m_openStore;
    CategoryStatsFetcher m_fetchStats;
    std::shared_ptr<PreferencesStore> m_store;
    QStringList m_shopOrder;
    QHash<QString, QList<ShopCategoryStats>> m_table;
};
