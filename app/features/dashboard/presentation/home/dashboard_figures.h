#pragma once

#include "core/shop_figures/dashboard_stats.h"
#include "platform/state/list_model.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class DashboardDataCubit;

// One category of the sales mix: roles "name" (category · shop), "percent" (whole percent),
// "revenueLabel" and "share" (the exact percentage the donut draws).
struct CategoryMixRow
{
    QString name;
    int percent = 0;
    QString revenueLabel;
    double share = 0;
    int index = 0;

    QString key() const { return QString::number(index); }
    static QList<QByteArray> roleNames() { return {"name", "percent", "revenueLabel", "share"}; }
    QVariant roleValue(int role) const;
    bool operator==(const CategoryMixRow &) const = default;
};

// One ranked product: roles "name", "subtitle" (category · shop), "priceText", "units", "bar"
// (revenue against the list's best, 0 … 1) and "hasAlert".
struct RankedProductRow
{
    QString name;
    QString subtitle;
    QString priceText;
    int units = 0;
    double bar = 0;
    bool hasAlert = false;
    int index = 0;

    QString key() const { return QString::number(index); }
    static QList<QByteArray> roleNames()
    {
        return {"name", "subtitle", "priceText", "units", "bar", "hasAlert"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const RankedProductRow &) const = default;
};

// One low-stock item: roles "name", "shopName", "quantity", "reorderLevel", "critical" (as the
// service marks it), "ratio" (stock left against the reorder level, 0 … 1) and "percentLeft".
struct LowStockRow
{
    QString name;
    QString shopName;
    int quantity = 0;
    int reorderLevel = 0;
    bool critical = false;
    double ratio = 0;
    int percentLeft = 0;
    int index = 0;

    QString key() const { return QString::number(index); }
    static QList<QByteArray> roleNames()
    {
        return {"name", "shopName", "quantity", "reorderLevel", "critical", "ratio", "percentLeft"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const LowStockRow &) const = default;
};

// The figures of the home tab's cards, taken from the statistics the dashboard shows (all zero
// and empty without statistics). Rebuilt only when the statistics change. Texts that are text
// keys end in "Key"; the rest are shown as they are.
class DashboardFigures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY figuresChanged)
    // The stat cards.
    Q_PROPERTY(QString salesValue READ salesValue NOTIFY figuresChanged)
    Q_PROPERTY(double salesTrend READ salesTrend NOTIFY figuresChanged)
    Q_PROPERTY(QString salesTrendText READ salesTrendText NOTIFY figuresChanged)
    Q_PROPERTY(QString ordersValue READ ordersValue NOTIFY figuresChanged)
    Q_PROPERTY(QString ordersSubtitle READ ordersSubtitle NOTIFY figuresChanged)
    Q_PROPERTY(QString customersValue READ customersValue NOTIFY figuresChanged)
    Q_PROPERTY(double customersTrend READ customersTrend NOTIFY figuresChanged)
    Q_PROPERTY(QString customersTrendText READ customersTrendText NOTIFY figuresChanged)
    Q_PROPERTY(QString lowStockValue READ lowStockValue NOTIFY figuresChanged)
    Q_PROPERTY(QString lowStockSubtitle READ lowStockSubtitle NOTIFY figuresChanged)
    // The overview card: 0 day, 1 week (the start), 2 month.
    Q_PROPERTY(int granularity READ granularity WRITE setGranularity NOTIFY granularityChanged)
    Q_PROPERTY(QString revenueText READ revenueText NOTIFY seriesChanged)
    Q_PROPERTY(QString orderCount READ orderCount NOTIFY figuresChanged)
    Q_PROPERTY(QString peakHours READ peakHours NOTIFY figuresChanged)
    Q_PROPERTY(QString peakAmount READ peakAmount NOTIFY figuresChanged)
    Q_PROPERTY(QList<double> seriesValues READ seriesValues NOTIFY seriesChanged)
    Q_PROPERTY(QStringList seriesLabels READ seriesLabels NOTIFY seriesChanged)
    // The bar shown while none is touched.
    Q_PROPERTY(int defaultActiveIndex READ defaultActiveIndex NOTIFY seriesChanged)
    // The lists.
    Q_PROPERTY(KeyedListModel *categories READ categories CONSTANT)
    Q_PROPERTY(QList<double> categoryShares READ categoryShares NOTIFY figuresChanged)
    // The shares add up to more than 0; else the donut shows its empty text.
    Q_PROPERTY(bool hasCategoryShares READ hasCategoryShares NOTIFY figuresChanged)
    Q_PROPERTY(KeyedListModel *topSelling READ topSelling CONSTANT)
    Q_PROPERTY(KeyedListModel *leastSelling READ leastSelling CONSTANT)
    Q_PROPERTY(KeyedListModel *lowStock READ lowStock CONSTANT)

public:
    // Follows the registry's dashboard statistics.
    explicit DashboardFigures(QObject *parent = nullptr);
    explicit DashboardFigures(std::shared_ptr<DashboardDataCubit> data, QObject *parent = nullptr);
    ~DashboardFigures() override;

    // The stat cards' columns for a window width: 4 on expanded windows when 0.6 of the width is
    // above 800, else 2; 4 on medium windows; 2 on compact ones.
    Q_INVOKABLE static int statCardColumns(double windowWidth);

    // Shows `stats` (none: every figure zero); nothing happens when they are the ones shown.
    void showStats(const std::optional<DashboardStats> &stats);

    bool hasStats() const { return m_stats.has_value(); }
    QString salesValue() const;
    double salesTrend() const { return m_figures.revenue.todayChange; }
    QString salesTrendText() const;
    QString ordersValue() const;
    QString ordersSubtitle() const;
    QString customersValue() const;
    double customersTrend() const { return m_figures.customers.growth; }
    QString customersTrendText() const;
    QString lowStockValue() const;
    QString lowStockSubtitle() const;
    int granularity() const { return m_granularity; }
    void setGranularity(int granularity);
    QString revenueText() const;
    QString orderCount() const;
    QString peakHours() const { return m_figures.orders.peakHours; }
    QString peakAmount() const;
    QList<double> seriesValues() const;
    QStringList seriesLabels() const;
    int defaultActiveIndex() const;
    ListModel<CategoryMixRow> *categories() const { return m_categories; }
    QList<double> categoryShares() const;
    bool hasCategoryShares() const;
    // The revenue label and the whole percent of a category; empty and 0 outside the list.
    Q_INVOKABLE QString categoryRevenueLabel(int index) const;
    Q_INVOKABLE int categoryPercent(int index) const;
    ListModel<RankedProductRow> *topSelling() const { return m_topSelling; }
    ListModel<RankedProductRow> *leastSelling() const { return m_leastSelling; }
    ListModel<LowStockRow> *lowStock() const { return m_lowStock; }

signals:
    void figuresChanged();
    void granularityChanged();
    void seriesChanged();

private:
    const QList<ChartSeriesPoint> &series() const;

    std::shared_ptr<DashboardDataCubit> m_data;
    std::optional<DashboardStats> m_stats;
    DashboardStats m_figures; // m_stats, or all zero
    int m_granularity = 1;
    ListModel<CategoryMixRow> *m_categories = nullptr;
    ListModel<RankedProductRow> *m_topSelling = nullptr;
    ListModel<RankedProductRow> *m_leastSelling = nullptr;
    ListModel<LowStockRow> *m_lowStock = nullptr;
};
