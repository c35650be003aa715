#pragma once

#include "features/customers/domain/entities/customer.h"
#include "features/customers/presentation/widgets/customer_spend_bar_row.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class CustomerDetailsCubit;
class CustomersRepository;

// The customer detail screen behind its view: loads the customer (showing the list's copy at
// once), gives its profile, figures, spend chart and contact details as shown, reloads when the
// customer book changes (an edit saved), and deletes it.
class CustomerDetailPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY changed)
    Q_PROPERTY(ActionStatus::Value loadStatus READ loadStatus NOTIFY changed)
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY changed)
    Q_PROPERTY(ActionStatus::Value deleteStatus READ deleteStatus NOTIFY changed)
    Q_PROPERTY(QString deleteErrorMessage READ deleteErrorMessage NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(bool highValue READ highValue NOTIFY changed)
    // "Customer since: Mar 05, 2024"; empty when unknown.
    Q_PROPERTY(QString memberSinceText READ memberSinceText NOTIFY changed)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)
    Q_PROPERTY(QString balanceStatus READ balanceStatus NOTIFY changed)
    Q_PROPERTY(QString balanceHint READ balanceHint NOTIFY changed)
    Q_PROPERTY(bool owes READ owes NOTIFY changed)
    Q_PROPERTY(QString totalPurchases READ totalPurchases NOTIFY changed)
    Q_PROPERTY(QString amountPaid READ amountPaid NOTIFY changed)
    Q_PROPERTY(QString totalOrders READ totalOrders NOTIFY changed)
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString lastOrderText READ lastOrderText NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    // The spend chart: shown only for a customer with a monthly spend list.
    Q_PROPERTY(bool chartShown READ chartShown NOTIFY changed)
    Q_PROPERTY(bool chartHasData READ chartHasData NOTIFY changed)
    // Six bars, oldest first; none while the chart is not shown.
    Q_PROPERTY(KeyedListModel *chartBars READ chartBars CONSTANT) // CustomerSpendBarRow
    Q_PROPERTY(int selectedBar READ selectedBar NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(QString peakText READ peakText NOTIFY changed)

public:
    // Takes its repository from the registry.
    explicit CustomerDetailPageModel(QObject *parent = nullptr);
    CustomerDetailPageModel(std::shared_ptr<CustomersRepository> repository,
                            QObject *parent = nullptr);
    ~CustomerDetailPageModel() override;

    // Loads the customer of `id`; `customer` (a Customer, else nothing) is shown meanwhile.
    Q_INVOKABLE void start(const QString &id, const QVariant &customer);
    Q_INVOKABLE void deleteCustomer();
    // The route extra that opens the edit form on the shown customer.
    Q_INVOKABLE QVariantMap editExtra() const;
    // Selects the bar, or clears the selection when it is selected already.
    Q_INVOKABLE void selectBar(int index);

    const std::optional<Customer> &customer() const;
    bool hasCustomer() const { return customer().has_value(); }
    ActionStatus::Value loadStatus() const;
    QString loadErrorMessage() const;
    ActionStatus::Value deleteStatus() const;
    QString deleteErrorMessage() const;
    QString name() const;
    QString phone() const;
    QString initials() const;
    bool highValue() const;
    QString memberSinceText() const;
    QString balanceText() const;
    QString balanceStatus() const;
    QString balanceHint() const;
    bool owes() const;
    QString totalPurchases() const;
    QString amountPaid() const;
    QString totalOrders() const;
    bool showProgress() const;
    double progress() const;
    QString email() const;
    QString address() const;
    QString lastOrderText() const;
    QString notes() const;
    bool chartShown() const;
    bool chartHasData() const;
    ListModel<CustomerSpendBarRow> *chartBars() const { return m_chartBars; }
    int selectedBar() const { return m_selectedBar; }
    QString selectedText() const;
    QString peakText() const;

    // "Mar 05, 2024" with the month in the language shown.
    static QString longDate(const QDate &date);

signals:
    void changed();
    void selectionChanged();

private:
    QList<CustomerSpendBarRow> barRows() const;

    CustomerDetailsCubit *m_cubit = nullptr;
    ListModel<CustomerSpendBarRow> *m_chartBars = nullptr;
    QString m_id;
    int m_selectedBar = -1;
    std::optional<QList<double>> m_shownTrend;
};
