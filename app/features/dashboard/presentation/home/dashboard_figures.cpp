/*
 * Turns the dashboard statistics into the texts, numbers and list rows that the home cards show.
 * The constructor shows the cubit's current statistics and listens for later ones; both go through
 * showStats, which stores them, refills the four list models and then emits the signals. The
 * getters compute their answers from m_figures on each call, so they hold no copies that could go
 * stale. The chosen granularity selects the revenue amount and the chart series and is kept when
 * new statistics arrive.
 */
#include "features/dashboard/presentation/home/dashboard_figures.h"

#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/utils/dashboard_amounts.h"
#include "core/utils/responsive.h"
#include "core/utils/shop_time.h"
#include "core/widgets/charts/chart_geometry.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"

#include <QDate>
#include <algorithm>

namespace DashboardFiguresDetail {
// Without a shop name the category stands alone, so no separator is left dangling.
QString productSubtitle(const ProductStat &product)
{
    if (product.shopName.isEmpty())
        return product.category;
    return product.category + QStringLiteral(" · ") + product.shopName;
}

// Two passes: the best revenue must be known before any bar can be measured. With revenues of 200
// and 50, the second product's bar is 50 against 200, or 0.25. The order of the products is kept
// as it comes.
QList<RankedProductRow> rankedRows(const QList<ProductStat> &products)
{
    double best = 0;
    for (const ProductStat &product : products)
        best = std::max(best, product.revenue);
    QList<RankedProductRow> rows;
    rows.reserve(products.size());
    // The index is read before the row is appended, so the first row gets 0. It also serves as the
    // row's key: rows are keyed by position, and two products with the same name stay apart.
    for (const ProductStat &product : products)
        rows.append({.name = product.name,
                     .subtitle = productSubtitle(product),
                     .priceText = DashboardAmounts::formatPrice(product.revenue),
                     .units = product.unitsSold,
                     .bar = DashboardAmounts::ratio(product.revenue, best),
                     .hasAlert = product.hasAlert,
                     .index = static_cast<int>(rows.size())});
    return rows;
}

QList<LowStockRow> lowStockRows(const QList<LowStockItem> &items)
{
    QList<LowStockRow> rows;
    rows.reserve(items.size());
    for (const LowStockItem &item : items) {
        // 3 left at a reorder level of 12 is a ratio of 0.25, and times 100 it becomes the 25
        // passed on for the percent.
        const double left = DashboardAmounts::ratio(item.currentQty, item.reorderLevel);
        rows.append({.name = item.name,
                     .shopName = item.shopName,
                     .quantity = item.currentQty,
                     .reorderLevel = item.reorderLevel,
                     .critical = item.isCritical,
                     .ratio = left,
                     .percentLeft = DashboardAmounts::wholePercent(left * 100),
                     .index = static_cast<int>(rows.size())});
    }
    return rows;
}

QList<CategoryMixRow> categoryRows(const QList<CategorySale> &categories)
{
    QList<CategoryMixRow> rows;
    rows.reserve(categories.size());
    // The percentage is kept twice: whole for the text and exact in share, so that rounding does
    // not distort the drawing.
    for (const CategorySale &category : categories)
        rows.append({.name = category.displayName(),
                     .percent = DashboardAmounts::wholePercent(category.percentage),
                     .revenueLabel = category.revenueLabel,
                     .share = category.percentage,
                     .index = static_cast<int>(rows.size())});
    return rows;
}
} // namespace DashboardFiguresDetail

// The case numbers are the positions in roleNames(), and the last role is served by default. A new
// role needs its own case here and its name at the same position there.
QVariant CategoryMixRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return name;
    case 1:
        return percent;
    case 2:
        return revenueLabel;
    default:
        return share;
    }
}

// Follows the order of roleNames(); hasAlert, the last one, is the default.
QVariant RankedProductRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return name;
    case 1:
        return subtitle;
    case 2:
        return priceText;
    case 3:
        return units;
    case 4:
        return bar;
    default:
        return hasAlert;
    }
}

// Follows the order of roleNames(); percentLeft, the last one, is the default.
QVariant LowStockRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return name;
    case 1:
        return shopName;
    case 2:
        return quantity;
    case 3:
        return reorderLevel;
    case 4:
        return critical;
    case 5:
        return ratio;
    default:
        return percentLeft;
    }
}

DashboardFigures::DashboardFigures(QObject *parent)
    : DashboardFigures(sl<DashboardDataCubit>(), parent)
{
}

DashboardFigures::DashboardFigures(std::shared_ptr<DashboardDataCubit> data, QObject *parent)
    : QObject(parent)
    , m_data(std::move(data))
    , m_categories(new ListModel<CategoryMixRow>(this))
    , m_topSelling(new ListModel<RankedProductRow>(this))
    , m_leastSelling(new ListModel<RankedProductRow>(this))
    , m_lowStock(new ListModel<LowStockRow>(this))
{
    // The cards' lines are shown text: a language switch tells them again.
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this,
            &DashboardFigures::figuresChanged);
    // Without a cubit the figures stay at zero until showStats is called directly.
    if (!m_data)
        return;
    // Shows what the cubit already holds. Should the listener deliver the same statistics again,
    // showStats drops them.
    showStats(m_data->state().stats);
    m_data->listen(this, [this](const DashboardDataState &state) { showStats(state.stats); });
}

DashboardFigures::~DashboardFigures() = default;

void DashboardFigures::showStats(const std::optional<DashboardStats> &stats)
{
    namespace d = DashboardFiguresDetail;
    // A reload that keeps its statistics ends here, so the lists and bindings are left alone. The
    // first load of a shop carries none and sets the cards back to zero.
    if (stats == m_stats)
        return;
    // The members and models are filled before the signals go out, because bindings read the
    // getters as soon as they are told.
    m_stats = stats;
    m_figures = stats.value_or(DashboardStats{});
    m_categories->setRows(d::categoryRows(m_figures.salesByCategory));
    m_topSelling->setRows(d::rankedRows(m_figures.summaryCards.topSelling));
    m_leastSelling->setRows(d::rankedRows(m_figures.summaryCards.leastSelling));
    m_lowStock->setRows(d::lowStockRows(m_figures.summaryCards.lowStock));
    emit figuresChanged();
    emit seriesChanged();
}

int DashboardFigures::statCardColumns(double windowWidth)
{
    // An expanded window 1400 wide gives 840 and so 4 columns; one 1300 wide gives 780 and so 2.
    if (Responsive::isExpanded(windowWidth))
        return 0.6 * windowWidth > 800 ? 4 : 2;
    return Responsive::isCompactScreen(windowWidth) ? 2 : 4;
}

QString DashboardFigures::salesValue() const
{
    return DashboardAmounts::formatCurrency(m_figures.revenue.todayAmount);
}

QString DashboardFigures::salesTrendText() const
{
    return DashboardAmounts::trendText(m_figures.revenue.todayChange);
}

QString DashboardFigures::ordersValue() const
{
    return QString::number(m_figures.orders.total);
}

QString DashboardFigures::ordersSubtitle() const
{
    if (m_figures.orders.peakHours.isEmpty())
        return AppLocalizations::tr(QStringLiteral("dash_billing_receipts"));
    return AppLocalizations::trArgs(QStringLiteral("dash_peak_hours"),
                                    {{QStringLiteral("hours"), m_figures.orders.peakHours}});
}

QString DashboardFigures::customersValue() const
{
    return QString::number(m_figures.customers.total);
}

QString DashboardFigures::customersTrendText() const
{
    return DashboardAmounts::trendText(m_figures.customers.growth);
}

QString DashboardFigures::lowStockValue() const
{
    return QString::number(m_figures.summaryCards.lowStock.size());
}

QString DashboardFigures::lowStockSubtitle() const
{
    const QList<LowStockItem> &items = m_figures.summaryCards.lowStock;
    if (items.isEmpty())
        return AppLocalizations::tr(QStringLiteral("dash_catalog_well_stocked"));
    // Five items with two critical ones give a count of 2 here and "5" in lowStockValue. When none
    // is critical the text still appears, with a count of 0.
    const auto critical = std::count_if(items.cbegin(), items.cend(),
                                        [](const LowStockItem &item) { return item.isCritical; });
    return AppLocalizations::trArgs(QStringLiteral("dash_critical_count"),
                                    {{QStringLiteral("count"), QString::number(critical)}});
}

void DashboardFigures::setGranularity(int granularity)
{
    // Clamped before the comparison, so 5 becomes 2 and changes nothing when 2 is already chosen.
    // The getters rely on the range: they test for 0 and 1 and treat the rest as month.
    granularity = std::clamp(granularity, 0, 2);
    if (granularity == m_granularity)
        return;
    m_granularity = granularity;
    emit granularityChanged();
    // revenueText and the series getters depend on the granularity but are notified through this
    // signal, not through granularityChanged.
    emit seriesChanged();
}

QString DashboardFigures::revenueText() const
{
    const RevenueMetrics &revenue = m_figures.revenue;
    const double shown = m_granularity == 0   ? revenue.todayAmount
                         : m_granularity == 1 ? revenue.weeklyAmount
                                              : revenue.monthlyAmount;
    return DashboardAmounts::formatValue(shown);
}

// The order total does not follow the granularity, unlike revenueText beside it.
QString DashboardFigures::orderCount() const
{
    return QString::number(m_figures.orders.total);
}

QString DashboardFigures::peakAmount() const
{
    return DashboardAmounts::formatValue(m_figures.orders.peakSales);
}

// Returns a reference into m_figures, which the next showStats overwrites; use it at once and do
// not keep it.
const QList<ChartSeriesPoint> &DashboardFigures::series() const
{
    const AnalyticsCharts &charts = m_figures.charts;
    if (m_granularity == 0)
        return charts.hourlySales;
    return m_granularity == 1 ? charts.weeklySales : charts.monthlySales;
}

QList<double> DashboardFigures::seriesValues() const
{
    QList<double> values;
    for (const ChartSeriesPoint &point : series())
        values.append(point.value);
    return values;
}

QStringList DashboardFigures::seriesLabels() const
{
    QStringList labels;
    for (const ChartSeriesPoint &point : series())
        labels.append(point.label);
    return labels;
}

int DashboardFigures::defaultActiveIndex() const
{
    // The weekday is the shop's, counted by Qt from 1 for Monday to 7 for Sunday.
    return BarGeometry::defaultActiveIndex(seriesLabels(), m_granularity,
                                           ShopTime::today().dayOfWeek());
}

QList<double> DashboardFigures::categoryShares() const
{
    QList<double> shares;
    for (const CategorySale &category : m_figures.salesByCategory)
        shares.append(category.percentage);
    return shares;
}

bool DashboardFigures::hasCategoryShares() const
{
    // Asks the donut's own geometry, so the empty text and the drawn slices follow the same rule.
    return !DonutGeometry::slices(categoryShares(), 1).isEmpty();
}

// The index counts as in categoryShares and the categories model, as all three keep the order of
// salesByCategory.
QString DashboardFigures::categoryRevenueLabel(int index) const
{
    const QList<CategorySale> &categories = m_figures.salesByCategory;
    return index >= 0 && index < categories.size() ? categories.at(index).revenueLabel : QString();
}

int DashboardFigures::categoryPercent(int index) const
{
    const QList<CategorySale> &categories = m_figures.salesByCategory;
    if (index < 0 || index >= categories.size())
        return 0;
    // Rounded by the same helper as the row's percent, so the two agree.
    return DashboardAmounts::wholePercent(categories.at(index).percentage);
}
