#pragma once

#include "features/customers/domain/entities/customer_filters.h"
#include "platform/state/cubit.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The customers screen's balance filter and sort order. Choosing the value in force changes
// nothing.
class CustomerFiltersCubit : public StateHolderBase(Cubit<CustomerFilters>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The customers screen makes its filters")
    // "all", "withBalance", "withDue", "cleared".
    Q_PROPERTY(QString balanceFilter READ balanceFilterName NOTIFY stateChanged)
    // "name", "balanceDesc", "balanceAsc", "ordersDesc", "recentOrder".
    Q_PROPERTY(QString sortBy READ sortByName NOTIFY stateChanged)

public:
    explicit CustomerFiltersCubit(QObject *parent = nullptr);

    void setBalanceFilter(CustomerBalanceFilter filter);
    void setSortBy(CustomerSortBy sortBy);
    // The view's choices by name; an unknown name changes nothing.
    Q_INVOKABLE void selectBalanceFilter(const QString &name);
    Q_INVOKABLE void selectSortBy(const QString &name);

    QString balanceFilterName() const;
    QString sortByName() const;
};
