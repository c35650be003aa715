#pragma once

#include "features/credit/domain/entities/credit_account.h"
#include "platform/state/paging_status.h"

#include <QList>
#include <QString>
#include <optional>

// The credit accounts screen: the accounts matching the search, paged, and the shop's figures.
struct CreditListingState
{
    QString query; // the search text
    QList<CreditAccount> rows;
    QString rowsQuery;
    PagingStatus paging;
    std::optional<CreditSummary> summary;

    bool operator==(const CreditListingState &) const = default;
};
