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
