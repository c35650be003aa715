#pragma once

#include "core/network/failures.h"
#include "features/invoices/domain/repositories/invoices_repository.h"
#include "features/invoices/presentation/cubits/invoice_listing_state.h"
#include "features/invoices/presentation/widgets/invoice_card_row.h"
#include "platform/state/filtered_listing.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class InvoiceFiltersCubit;
class SearchTextCubit;

// The invoices of the active shop, 8 a page: reloads the first page for every new payment
// filter, sort or applied search text, and the next page as the list view asks. Only the
// newest load's answer is shown; a failed load keeps the loaded invoices (told once as an error
// toast) and with none shows the error with Retry, never an empty list.
class InvoiceListingCubit
    : public StateHolderBase(FilteredListing<InvoiceListingState, InvoiceCardRow, ServerException,
                                             &InvoicesRepository::getInvoices,
                                             &InvoicesRepository::getInvoiceSummary>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The invoices screen makes its listing")
    Q_PROPERTY(KeyedListModel *invoices READ invoices CONSTANT) // InvoiceCardRow
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)

public:
    InvoiceListingCubit(InvoiceFiltersCubit *filters, SearchTextCubit *search,
                        std::shared_ptr<InvoicesRepository> repository, QObject *parent = nullptr);
    ~InvoiceListingCubit() override;

    Q_INVOKABLE void reload();

    ListModel<InvoiceCardRow> *invoices() const { return cards(); }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;
};
