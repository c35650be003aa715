#pragma once

#include "features/invoices/domain/entities/invoice.h"

#include <QString>
#include <optional>

// The list's payment filter: all, or one payment status.
enum class InvoicePaymentFilter {
    all,
    unpaid,
    pending,
    partial,
    paid,
    completed,
    failed,
    refunded
};

enum class InvoiceSortBy {
    none,
    dateDesc,
    dateAsc,
    amountDesc,
    amountAsc,
    customerNameAsc,
    customerNameDesc
};

struct InvoiceFilters
{
    InvoicePaymentFilter paymentFilter = InvoicePaymentFilter::all;
    InvoiceSortBy sortBy = InvoiceSortBy::none;

    // The request's "status": none for all, else the status in upper case ("PAID").
    std::optional<QString> statusValue() const;
    // The request's "sort": none for none, else "date_desc", "amount_asc", ...
    std::optional<QString> sortValue() const;

    bool operator==(const InvoiceFilters &) const = default;
};
