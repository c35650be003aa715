#pragma once

#include "core/network/failures.h"
#include "features/invoices/domain/entities/invoice.h"
#include "features/invoices/domain/entities/invoice_filters.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The active shop's invoices. Without an active shop nothing is sent and every call fails with
// the "no shop selected" text. A refused call fails with the service's message; a call that got
// no verdict (no answer, a service fault, an unreadable answer) with the error model's offline
// or service text, never as an empty list or zero figures.
class InvoicesRepository
{
public:
    virtual ~InvoicesRepository() = default;

    // One page of 8: the cursor is the page number as text, none for the first page.
    virtual QCoro::Task<Either<Failure, PaginatedInvoices>>
    getInvoices(std::optional<QString> cursor, InvoiceFilters filters, QString search) = 0;
    virtual QCoro::Task<Either<Failure, InvoiceSummary>> getInvoiceSummary() = 0;
    virtual QCoro::Task<Either<Failure, Invoice>> getInvoiceById(QString id) = 0;
    // Takes the invoice's order back, with an optional reason. Answers what the service says
    // it did; an order returned before fails with the service's text.
    virtual QCoro::Task<Either<Failure, InvoiceReturn>>
    returnInvoice(QString orderId, std::optional<QString> reason) = 0;
};
