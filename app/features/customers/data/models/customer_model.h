#pragma once

#include "features/customers/domain/entities/customer.h"

#include <QJsonObject>

// The service's customer row, as the customer book reads it. Amounts given as numbers or numeric
// text alike; an amount that does not read is 0. A member of another JSON kind than the row
// allows (an e-mail that is a number, a fractional order count) throws JsonTypeError.
class CustomerModel
{
public:
    static Customer fromJson(const QJsonObject &row);
};

// One page of GET /customers: "data" rows and "meta" {total, page, totalPages}.
class CustomerPageModel
{
public:
    // Throws JsonTypeError when "data" is not a list of objects or a paging number is not an
    // integer.
    static PaginatedCustomers fromJson(const QJsonObject &body);
};

// The "data" of GET /customers/stats.
class CustomerSummaryModel
{
public:
    // Throws JsonTypeError for a count that is not a whole number or a total that is no number.
    static CustomerSummary fromJson(const QJsonObject &data);
};

// The page that follows, read from a list answer's "meta" (absent members: page 1 of 1).
struct PageMeta
{
    qint64 page = 1;
    qint64 totalPages = 1;

    bool hasMore() const { return page < totalPages; }
    // The next page's number as text; none on the last page.
    std::optional<QString> nextCursor() const;
    // Throws JsonTypeError when a paging number is not an integer.
    static PageMeta fromJson(const QJsonObject &meta);
};
