#pragma once

#include "features/invoices/domain/entities/invoice_filters.h"
#include "platform/state/cubit.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The invoices screen's payment filter and sort order. Choosing the value in force changes
// nothing.
class InvoiceFiltersCubit : public StateHolderBase(Cubit<InvoiceFilters>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The invoices screen makes its filters")
    // "all", "unpaid", "pending", "partial", "paid", "completed", "failed", "refunded".
    Q_PROPERTY(QString paymentFilter READ paymentFilterName NOTIFY stateChanged)
    // "none", "dateDesc", "dateAsc", "amountDesc", "amountAsc", "customerNameAsc",
    // "customerNameDesc".
    Q_PROPERTY(QString sortBy READ sortByName NOTIFY stateChanged)

public:
    explicit InvoiceFiltersCubit(QObject *parent = nullptr);

    void setPaymentFilter(InvoicePaymentFilter filter);
    void setSortBy(InvoiceSortBy sortBy);
    // The view's choices by name; an unknown name changes nothing.
    Q_INVOKABLE void selectPaymentFilter(const QString &name);
    Q_INVOKABLE void selectSortBy(const QString &name);

    QString paymentFilterName() const;
    QString sortByName() const;
};
