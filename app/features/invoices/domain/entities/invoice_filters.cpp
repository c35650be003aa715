/*
 * Translates the list's chosen filter and order into the texts of a request, with none meaning
 * that the choice puts no condition on it.
 */
#include "features/invoices/domain/entities/invoice_filters.h"

std::optional<QString> InvoiceFilters::statusValue() const
{
    if (paymentFilter == InvoicePaymentFilter::all)
        return std::nullopt;
    // The filter lists the statuses in their own order after "all", hence the shift by one: paid
    // is 4 here and 3 as a status, giving "PAID". Both enumerations must change together.
    return InvoicePaymentStatuses::wireName(InvoicePaymentStatus(int(paymentFilter) - 1));
}

std::optional<QString> InvoiceFilters::sortValue() const
{
    switch (sortBy) {
    case InvoiceSortBy::none:
        return std::nullopt;
    case InvoiceSortBy::dateDesc:
        return QStringLiteral("date_desc");
    case InvoiceSortBy::dateAsc:
        return QStringLiteral("date_asc");
    case InvoiceSortBy::amountDesc:
        return QStringLiteral("amount_desc");
    case InvoiceSortBy::amountAsc:
        return QStringLiteral("amount_asc");
    case InvoiceSortBy::customerNameAsc:
        return QStringLiteral("customer_name_asc");
    case InvoiceSortBy::customerNameDesc:
        return QStringLiteral("customer_name_desc");
    }
    // Reached only by a value outside the enumeration.
    return std::nullopt;
}
