/*
 * Loads the customer's spending figures and spreads them over the list models the dashboard binds
 * to. A load goes through the shared loadWith of CustomerPortalTab, which emits a new state; the
 * listener set up in the constructor then refills all the models from that state. Changing the
 * chart period emits a state as well and so takes the same path without a request. The text
 * getters read the same state, so figures and lists agree.
 */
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
    // Starting at 0 means a list of only negative amounts leaves no scale, which the test below
    // turns into zeros instead of a division by zero.
    double scale = 0;
    for (const SpendingChartPoint &point : points)
        scale = std::max(scale, point.amount);
    QList<double> values;
    values.reserve(points.size());
    // Negative amounts become empty bars: 50, 200 and -10 have the scale 200 and give 0.25, 1 and
    // 0.
    for (const SpendingChartPoint &point : points)
        values.append(scale > 0 ? std::max(0.0, point.amount) / scale : 0);
    return values;
}

CustomerDashboardCubit::CustomerDashboardCubit(QObject *parent)
    : CustomerDashboardCubit(sl<CustomerPortalRepository>(), signedInCustomerId(), parent)
{
    // Set during construction because `userName` is a CONSTANT property and QML is never told of a
    // later change.
    m_userName = signedInCustomerName();
}

CustomerDashboardCubit::CustomerDashboardCubit(std::shared_ptr<CustomerPortalRepository> repository,
                                               QString customerId, QObject *parent)
    : CustomerPortalTab(std::move(repository), std::move(customerId), CustomerDashboardState(),
                        parent)
    , m_chartPoints(new ListModel<CustomerChartPointRow>(this))
    , m_categories(new ListModel<CustomerCategoryRow>(this))
    , m_payments(new ListModel<CustomerPaymentRow>(this))
    , m_topShops(new ListModel<CustomerRankRow>(this))
    , m_topProducts(new ListModel<CustomerRankRow>(this))
{
    // The only place that fills the models, so each change has to go through an emitted state to
    // be seen.
    listen(this, [this](const CustomerDashboardState &delivered) { showRows(delivered); });
}

void CustomerDashboardCubit::showRows(const CustomerDashboardState &state)
{
    // A local copy that the reference `points` below refers into. Before the first answer it is
    // empty, which empties the models too.
    const CustomerDashboardStats stats = state.stats.value_or(CustomerDashboardStats());
    const QList<SpendingChartPoint> &points = state.chartPeriod == CustomerSpendingPeriod::week
                                                  ? stats.weeklySpending
                                                  : stats.monthlySpending;
    // Holds one value for each point in the same order, so the loop can use one index for both
    // lists.
    const QList<double> values = customerChartValues(points);
    QList<CustomerChartPointRow> chart;
    for (qsizetype i = 0; i < points.size(); ++i)
        chart.append({.position = int(i),
                      .label = points.at(i).label,
                      .barValue = values.at(i),
                      .amountText = formatPosCurrency(points.at(i).amount)});
    m_chartPoints->setRows(std::move(chart));
    QList<CustomerCategoryRow> categories;
    for (const CategorySpend &spend : stats.categorySpending)
        categories.append({spend});
    m_categories->setRows(std::move(categories));
    QList<CustomerPaymentRow> payments;
    for (const PaymentMethodSpend &spend : stats.paymentBreakdown)
        payments.append({spend});
    m_payments->setRows(std::move(payments));
    m_topShops->setRows(CustomerRankRow::shopsOf(stats.topShops));
    m_topProducts->setRows(CustomerRankRow::productsOf(stats.topProducts));
}

CustomerDashboardCubit::~CustomerDashboardCubit()
{
    // Closes while this class's members still exist, before the base classes are destroyed.
    close();
}

void CustomerDashboardCubit::loadDashboard()
{
    // Starts the load without waiting; load() gives the task to callers that want to wait for its
    // end.
    detach(load());
}

QCoro::Task<void> CustomerDashboardCubit::load()
{
    // The second function runs only for a successful answer and replaces nothing but the figures,
    // so the chosen period outlives a reload.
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
    // Any number but 1 chooses the week.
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
    // Formats the average delivered with the figures rather than dividing the totals, so zero
    // orders need no special case.
    return formatPosCurrency(shown().averageOrderValue);
}
