#pragma once

#include "features/invoices/domain/entities/invoice.h"
#include "features/invoices/domain/entities/invoice_filters.h"
#include "platform/state/paging_status.h"

#include <QList>
#include <QString>
#include <optional>

// What the invoice list answers: the payment filter, the sort and the search text.
struct InvoiceListQuery
{
    InvoiceFilters filters;
    QString search;

    bool operator==(const InvoiceListQuery &) const = default;
};

// The invoices screen: the paged invoices of the active shop and the shop's figures.
struct InvoiceListingState
{
    InvoiceListQuery query;
    QList<Invoice> rows; // the loaded invoices in the service's order, pages appended
    InvoiceListQuery rowsQuery;
    PagingStatus paging;
    std::optional<InvoiceSummary> summary;

    bool operator==(const InvoiceListingState &) const = default;
};
