#include "features/customer_portal/presentation/cubits/customer_dashboard_cubit.h"

#include "core/di/service_registry.h"
#include "core/utils/pos_format_utils.h"
#include "features/customer_portal/presentation/cubits/customer_portal_session.h"
#include "platform/async/detach.h"

#include <QColor>
#include <algorithm>

using namespace Qt::StringLiterals;

QList<double> customerChartValues(const QList<SpendingChartPoint> &points)
{
    double scale = 0;
    for (const SpendingChartPoint &point : points)
        scale = std::max(scale, point.amount);
    QList<double> values;
    values.reserve(points.size());
    for (const SpendingChartPoint &point : points)
        values.append(scale > 0 ? std::max(0.0, point.amount) / scale : 0);
    return values;
}

CustomerDashboardCubit::CustomerDashboardCubit(QObject *parent)
    : CustomerDashboardCubit(sl<CustomerPortalRepository>(), signedInCustomerId(), parent)
{
    m_userName = signedInCustomerName();
}

CustomerDashboardCubit::CustomerDashboardCubit(std::shared_ptr<CustomerPortalRepository> repository,
                                               QString customerId, QObject *parent)
    : CustomerPortalTab(std::move(repository), std::move(customerId), CustomerDashboardState(),
                        parent)
{
}

CustomerDashboardCubit::~CustomerDashboardCubit()
{
    close();
}

void CustomerDashboardCubit::loadDashboard()
{
    detach(load());
}

QCoro::Task<void> CustomerDashboardCubit::load()
{
    return loadWith<CustomerDashboardStats>(
        [](CustomerPortalRepository &repository, QString customerId) {
            return repository.getDashboardStats(std::move(customerId));
        },
        [](CustomerDashboardState &state, CustomerDashboardStats stats) {
            state.stats = std::move(stats);
        },
        QStringLiteral("portal_error_dashboard"));
}

void CustomerDashboardCubit::setChartPeriod(int period)
{
    CustomerDashboardState next = state();
    next.chartPeriod = period == 1 ? CustomerSpendingPeriod::month : CustomerSpendingPeriod::week;
    emitState(std::move(next));
}

QString CustomerDashboardCubit::totalSpentText() const
{
    return formatPosCurrency(shown().totalSpent);
}

QString CustomerDashboardCubit::totalOrdersText() const
{
    return QString::number(shown().totalOrders);
}

QString CustomerDashboardCubit::averageOrderText() const
{
    return formatPosCurrency(shown().averageOrderValue);
}

QVariantList CustomerDashboardCubit::chartPoints() const
{
    const CustomerDashboardStats stats = shown();
    const QList<SpendingChartPoint> &points = state().chartPeriod == CustomerSpendingPeriod::week
                                                  ? stats.weeklySpending
                                                  : stats.monthlySpending;
    const QList<double> values = customerChartValues(points);
    QVariantList rows;
    for (qsizetype i = 0; i < points.size(); ++i)
        rows.append(QVariantMap{{u"label"_s, points.at(i).label},
                                {u"value"_s, values.at(i)},
                                {u"amountText"_s, formatPosCurrency(points.at(i).amount)}});
    return rows;
}

QVariantList CustomerDashboardCubit::categories() const
{
    QVariantList rows;
    for (const CategorySpend &entry : shown().categorySpending)
        rows.append(QVariantMap{{u"category"_s, entry.category},
                                {u"amountText"_s, formatPosCurrency(entry.amount)},
                                {u"fraction"_s, std::clamp(entry.percent / 100, 0.0, 1.0)},
                                {u"percentText"_s, QString::number(entry.percent, 'f', 1)},
                                {u"color"_s, QColor::fromRgba(entry.colorValue)}});
    return rows;
}

QVariantList CustomerDashboardCubit::payments() const
{
    QVariantList rows;
    for (const PaymentMethodSpend &entry : shown().paymentBreakdown)
        rows.append(
            QVariantMap{{u"methodKey"_s, u"portal_method_"_s + PaymentMethods::name(entry.method)},
                        {u"amountText"_s, formatPosCurrency(entry.amount)},
                        {u"orderCount"_s, entry.orderCount},
                        {u"percentText"_s, QString::number(entry.percent, 'f', 0)}});
    return rows;
}

QVariantList CustomerDashboardCubit::topShops() const
{
    QVariantList rows;
    int rank = 0;
    for (const TopRankedShop &shop : shown().topShops)
        rows.append(QVariantMap{{u"rank"_s, ++rank},
                                {u"name"_s, shop.name},
                                {u"orderCount"_s, shop.orderCount},
                                {u"spentText"_s, formatPosCurrency(shop.totalSpent)},
                                {u"color"_s, QColor::fromRgba(shop.colorValue)}});
    return rows;
}

QVariantList CustomerDashboardCubit::topProducts() const
{
    QVariantList rows;
    int rank = 0;
    for (const TopRankedProduct &product : shown().topProducts)
        rows.append(QVariantMap{{u"rank"_s, ++rank},
                                {u"name"_s, product.name},
                                {u"category"_s, product.category},
                                {u"timesBought"_s, product.timesBought},
                                {u"spentText"_s, formatPosCurrency(product.totalSpent)}});
    return rows;
}
