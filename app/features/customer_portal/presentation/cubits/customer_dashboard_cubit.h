#pragma once

#include "features/customer_portal/presentation/cubits/customer_portal_tab.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct CustomerDashboardState
{
    ActionStatus::Value status = ActionStatus::Initial;
    std::optional<CustomerDashboardStats> stats;
    CustomerSpendingPeriod chartPeriod = CustomerSpendingPeriod::week;
    QString errorMessage;

    bool operator==(const CustomerDashboardState &) const = default;
};

// The chart's bar heights, 0 to 1: each amount over the largest (and 0), all 0 when nothing was
// spent.
QList<double> customerChartValues(const QList<SpendingChartPoint> &points);

// The spending tab: the customer's figures, the week or month chart and the breakdowns. The
// lists are short (a chart's seven days or six months, the top five), so they go to the view
// as plain lists. A failed reload keeps the figures shown.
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
    // {label, value (0 to 1), amountText} for each point of the chosen period.
    Q_PROPERTY(QVariantList chartPoints READ chartPoints NOTIFY stateChanged)
    // {category, amountText, fraction (0 to 1), percentText ("38.5"), color}
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    // {methodKey ("portal_method_upi"), amountText, orderCount, percentText ("58")}
    Q_PROPERTY(QVariantList payments READ payments NOTIFY stateChanged)
    // {rank, name, orderCount, spentText, color}
    Q_PROPERTY(QVariantList topShops READ topShops NOTIFY stateChanged)
    // {rank, name, category, timesBought, spentText}
    Q_PROPERTY(QVariantList topProducts READ topProducts NOTIFY stateChanged)
    // The signed-in customer's name, for the drawer.
    Q_PROPERTY(QString userName READ userName CONSTANT)

public:
    explicit CustomerDashboardCubit(QObject *parent = nullptr);
    CustomerDashboardCubit(std::shared_ptr<CustomerPortalRepository> repository, QString customerId,
                           QObject *parent = nullptr);
    ~CustomerDashboardCubit() override;

    Q_INVOKABLE void loadDashboard();
    QCoro::Task<void> load();
    // 0 week, 1 month; nothing is loaded.
    Q_INVOKABLE void setChartPeriod(int period);

    ActionStatus::Value status() const { return state().status; }
    bool hasStats() const { return state().stats.has_value(); }
    QString errorMessage() const { return state().errorMessage; }
    QString totalSpentText() const;
    QString totalOrdersText() const;
    QString averageOrderText() const;
    int chartPeriod() const { return static_cast<int>(state().chartPeriod); }
    QVariantList chartPoints() const;
    QVariantList categories() const;
    QVariantList payments() const;
    QVariantList topShops() const;
    QVariantList topProducts() const;
    QString userName() const { return m_userName; }

private:
    QString m_userName;
    CustomerDashboardStats shown() const
    {
        return state().stats.value_or(CustomerDashboardStats());
    }
};
