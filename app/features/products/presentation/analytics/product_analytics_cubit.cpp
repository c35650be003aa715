/*
 * Loads one product's sales analytics and turns the chosen period into texts, bar values and
 * labels for QML. A load puts all three periods into the state, and a tab change only alters which
 * of them shownPeriod picks. The metric and chart getters start from shownPeriod and work their
 * result out afresh on each call, so they keep no copy that could fall out of step with the state.
 */
#include "features/products/presentation/analytics/product_analytics_cubit.h"

#include "core/di/service_registry.h"
#include "core/widgets/charts/marked_bar_geometry.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/product_figures.h"

namespace ProductAnalyticsCubitDetail {
// Gives one value per point in chart order, so an index into the result is also an index into
// period.chart; peakLabel and lowestLabel depend on this.
QList<double> valuesOf(const ProductAnalyticsPeriod &period)
{
    QList<double> values;
    values.reserve(period.chart.size());
    for (const ProductChartPoint &point : period.chart)
        values.append(point.value);
    return values;
}
} // namespace ProductAnalyticsCubitDetail

ProductAnalyticsCubit::ProductAnalyticsCubit(QObject *parent)
    : ProductAnalyticsCubit(sl<ProductsRepository>(), parent)
{
}

ProductAnalyticsCubit::ProductAnalyticsCubit(std::shared_ptr<ProductsRepository> repository,
                                             QObject *parent)
    : Cubit(ProductAnalyticsState(), parent)
    , m_repository(std::move(repository))
{
}

ProductAnalyticsCubit::~ProductAnalyticsCubit() = default;

QCoro::Task<void> ProductAnalyticsCubit::loadAnalytics(QString productId)
{
    // The call's lambda captures this shared pointer and not the cubit, so the repository stays
    // alive for the request without relying on m_repository.
    const auto repository = m_repository;
    return runCall(
        m_loads, &ProductAnalyticsState::status, &ProductAnalyticsState::errorMessage,
        [repository, productId] { return repository->getProductAnalytics(productId); },
        [](ProductAnalyticsState &next, const ProductAnalytics &analytics) {
            next.analytics = analytics;
        });
}

void ProductAnalyticsCubit::switchTab(ProductAnalyticsTab::Value tab)
{
    // Only the tab differs in the new state, so the analytics and the status and error of the last
    // load stay with it.
    ProductAnalyticsState next = state();
    next.activeTab = tab;
    emitState(std::move(next));
}

void ProductAnalyticsCubit::load(const QString &productId)
{
    // QML has no use for the task, so it is detached here; C++ callers that need to wait for the
    // end use loadAnalytics.
    detachReported(loadAnalytics(productId));
}

void ProductAnalyticsCubit::showTab(int tab)
{
    // QML passes a plain int. Values outside Daily to Monthly, such as -1 or 3, are ignored before
    // the cast, since shownPeriod would otherwise show them as monthly.
    if (tab >= ProductAnalyticsTab::Daily && tab <= ProductAnalyticsTab::Monthly)
        switchTab(static_cast<ProductAnalyticsTab::Value>(tab));
}

const ProductAnalyticsPeriod &ProductAnalyticsCubit::shownPeriod() const
{
    // Static because a reference is returned: without analytics the getters read zero metrics and
    // an empty chart instead of needing a check of their own.
    static const ProductAnalyticsPeriod none;
    if (!state().analytics)
        return none;
    switch (state().activeTab) {
    case ProductAnalyticsTab::Daily:
        return state().analytics->daily;
    case ProductAnalyticsTab::Weekly:
        return state().analytics->weekly;
    case ProductAnalyticsTab::Monthly:
        // Monthly leaves the switch for the return below, so the function has a result on every
        // path.
        break;
    }
    return state().analytics->monthly;
}

QString ProductAnalyticsCubit::revenueText() const
{
    return ProductFigures::twoDecimals(shownPeriod().metrics.totalRevenue);
}

QString ProductAnalyticsCubit::quantityText() const
{
    return ProductFigures::wholeNumber(shownPeriod().metrics.totalQuantity);
}

QString ProductAnalyticsCubit::ordersText() const
{
    return QString::number(shownPeriod().metrics.orderCount);
}

bool ProductAnalyticsCubit::hasAverage() const
{
    return shownPeriod().metrics.averageSales.has_value();
}

QString ProductAnalyticsCubit::averageText() const
{
    // An absent average is written as 0 here, the same text as a real average of 0; hasAverage
    // tells the two apart.
    return ProductFigures::twoDecimals(shownPeriod().metrics.averageSales.value_or(0));
}

QList<double> ProductAnalyticsCubit::chartValues() const
{
    return ProductAnalyticsCubitDetail::valuesOf(shownPeriod());
}

QStringList ProductAnalyticsCubit::chartLabels() const
{
    QStringList labels;
    for (const ProductChartPoint &point : shownPeriod().chart)
        labels.append(point.label);
    return labels;
}

bool ProductAnalyticsCubit::chartEmpty() const
{
    return MarkedBarGeometry::isEmpty(chartValues());
}

bool ProductAnalyticsCubit::showsHighlight() const
{
    return MarkedBarGeometry::showsHighlight(chartValues());
}

QString ProductAnalyticsCubit::peakLabel() const
{
    const QList<double> values = chartValues();
    const std::optional<int> peak = MarkedBarGeometry::peakIndex(values);
    // The index comes from the values but is used on the chart, which is of the same length and
    // order: a peak at 1 takes the second point's label. Without a peak the label is empty.
    return peak ? shownPeriod().chart.at(*peak).label : QString();
}

QString ProductAnalyticsCubit::peakAmount() const
{
    return ProductFigures::twoDecimals(MarkedBarGeometry::extremes(chartValues()).max);
}

bool ProductAnalyticsCubit::showsLowest() const
{
    return MarkedBarGeometry::showsLowest(chartValues());
}

QString ProductAnalyticsCubit::lowestLabel() const
{
    const std::optional<int> lowest = MarkedBarGeometry::lowestIndex(chartValues());
    return lowest ? shownPeriod().chart.at(*lowest).label : QString();
}

QString ProductAnalyticsCubit::lowestAmount() const
{
    return ProductFigures::twoDecimals(MarkedBarGeometry::extremes(chartValues()).min);
}
