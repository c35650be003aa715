#pragma once

#include "features/invoices/domain/entities/invoice.h"

#include <QJsonObject>

// The service's invoice object, the same in list rows and in the detail answer. Each field takes
// the first present of its members (a nested "customer" or "paymentDetails" before the
// invoice's own); a member of another JSON kind than the field allows, a date that is not
// ISO 8601, "items" that is not a list of objects throws JsonTypeError.
class InvoiceModel
{
public:
    static Invoice fromJson(const QJsonObject &row);
    // One object of "items".
    static InvoiceItem itemFromJson(const QJsonObject &line);
};

// One page of GET /invoices/<shop>: "data" rows and "meta" {total, page, totalPages}.
class InvoicePageModel
{
public:
    static PaginatedInvoices fromJson(const QJsonObject &body);
};

// The "data" of GET /invoices/<shop>/stats.
class InvoiceSummaryModel
{
public:
    static InvoiceSummary fromJson(const QJsonObject &data);
};

// The "data" (and "message") of a return's answer; figures it does not state stay none.
class InvoiceReturnModel
{
public:
    static InvoiceReturn fromJson(const QJsonObject &body);
};
