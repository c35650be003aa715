#pragma once

#include "features/customers/domain/entities/customer.h"
#include "features/customers/domain/entities/customer_filters.h"
#include "platform/state/paging_status.h"

#include <QList>
#include <QString>
#include <optional>

// What the customer list answers: the balance filter, the sort and the search text.
struct CustomerListQuery
{
    CustomerFilters filters;
    QString search;

    bool operator==(const CustomerListQuery &) const = default;
};

// The customers screen: the paged customers of the active shop and the shop's figures.
struct CustomerListingState
{
    CustomerListQuery query;
    QList<Customer> rows; // the loaded customers in the service's order, pages appended
    CustomerListQuery rowsQuery;
    PagingStatus paging;
    std::optional<CustomerSummary> summary;

    bool operator==(const CustomerListingState &) const = default;
};
