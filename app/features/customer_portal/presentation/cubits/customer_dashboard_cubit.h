/*
 * Declares the state of the spending tab and the holder that offers it to QML. The scalar
 * properties are read from the current state and share one change signal, while the list
 * properties are fixed pointers whose rows change. The state has the `status` and `errorMessage`
 * members that the shared load in CustomerPortalTab writes to.
 */
#pragma once

#include "features/customer_portal/presentation/cubits/customer_portal_tab.h"
#include "features/customer_portal/presentation/widgets/customer_spending_rows.h"
#include "platform/state/list_model.h"

#include <QtQml/qqmlregistration.h>

// An immutable-style snapshot: the holder copies it, changes the copy and emits that.
struct CustomerDashboardState
{
    ActionStatus::Value status = ActionStatus::Initial;
    // Unset until the first successful load. Zero spending is a set value with zeros in it, so
    // `hasStats` can tell the two apart.
    std::optional<CustomerDashboardStats> stats;
    CustomerSpendingPeriod chartPeriod = CustomerSpendingPeriod::week;
    QString errorMessage;

    bool operator==(const CustomerDashboardState &) const = default;
};

// The chart's bar heights, 0 to 1: each amount over the largest (and 0), all 0 when nothing was
// spent.
QList<double> customerChartValues(const QList<SpendingChartPoint> &points);

// The spending tab: the customer's figures, the week or month chart and the breakdowns, each a
// list model. A failed reload keeps the figures shown.
class CustomerDashboardCubit : public StateHolderBase(CustomerPortalTab<CustomerDashboardState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString totalSpentText READ totalSpentText NOTIFY stateChanged)
    Q_PROPERTY(QString totalOrdersText READ totalOrdersText NOTIFY stateChanged)
    Q_PROPERTY(QString averageOrderText READ averageOrderText NOTIFY stateChanged)
    Q_PROPERTY(int chartPeriod READ chartPeriod NOTIFY stateChanged) // 0 week, 1 month
    // The points of the chosen period.
    Q_PROPERTY(KeyedListModel *chartPoints READ chartPoints CONSTANT) // CustomerChartPointRow
    Q_PROPERTY(KeyedListModel *categories READ categories CONSTANT)   // CustomerCategoryRow
    Q_PROPERTY(KeyedListModel *payments READ payments CONSTANT)       // CustomerPaymentRow
    Q_PROPERTY(KeyedListModel *topShops READ topShops CONSTANT)       // CustomerRankRow
    Q_PROPERTY(KeyedListModel *topProducts READ topProducts CONSTANT) // CustomerRankRow
    // The signed-in customer's name, for the drawer.
    Q_PROPERTY(QString userName READ userName CONSTANT)

public:
    // For the signed-in customer, with the registry's repository; the one QML uses.
    explicit CustomerDashboardCubit(QObject *parent = nullptr);
    // Takes the repository and customer from the caller and leaves `userName` empty. With an empty
    // customer id, loads do nothing.
    CustomerDashboardCubit(std::shared_ptr<CustomerPortalRepository> repository, QString customerId,
                           QObject *parent = nullptr);
    ~CustomerDashboardCubit() override;

    Q_INVOKABLE void loadDashboard();
    // The same load as loadDashboard, as a task that can be awaited.
    QCoro::Task<void> load();
    // 0 week, 1 month; nothing is loaded.
    Q_INVOKABLE void setChartPeriod(int period);

    ActionStatus::Value status() const { return state().status; }
    bool hasStats() const { return state().stats.has_value(); }
    QString errorMessage() const { return state().errorMessage; }
    QString totalSpentText() const;
    QString totalOrdersText() const;
    QString averageOrderText() const;
    // Relies on the enum order week, month to give 0 and 1, the numbers setChartPeriod takes.
    int chartPeriod() const { return static_cast<int>(state().chartPeriod); }
    // This pointer and the four below stay the same for the holder's life, as their CONSTANT
    // properties promise.
    ListModel<CustomerChartPointRow> *chartPoints() const { return m_chartPoints; }
    ListModel<CustomerCategoryRow> *categories() const { return m_categories; }
    ListModel<CustomerPaymentRow> *payments() const { return m_payments; }
    ListModel<CustomerRankRow> *topShops() const { return m_topShops; }
    ListModel<CustomerRankRow> *topProducts() const { return m_topProducts; }
    QString userName() const { return m_userName; }

private:
    void showRows(const CustomerDashboardState &state);

    // Read once at construction, so it does not follow a later change of the signed-in user.
    QString m_userName;
    // The models are QObject children of this holder, which deletes them; no other delete may be
    // added.
    ListModel<CustomerChartPointRow> *m_chartPoints = nullptr;
    ListModel<CustomerCategoryRow> *m_categories = nullptr;
    ListModel<CustomerPaymentRow> *m_payments = nullptr;
    ListModel<CustomerRankRow> *m_topShops = nullptr;
    ListModel<CustomerRankRow> *m_topProducts = nullptr;
    // The figures to show, or zeros and empty lists before the first answer, so the text getters
    // need no check. Returned by value, so a result stays usable after the next state is emitted.
    CustomerDashboardStats shown() const
    {
        return state().stats.value_or(CustomerDashboardStats());
    }
};
