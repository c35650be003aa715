#pragma once

#include "core/network/failures.h"
#include "features/reports/domain/entities/selling_list.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// One page of the selling list: the first without a cursor, else the page the cursor names.
// A Failure with the text to show when the page cannot be had (no shop, no answer, a refusal,
// an answer that cannot be read).
class SellingListRepository
{
public:
    virtual ~SellingListRepository() = default;

    virtual QCoro::Task<Either<Failure, SellingListPage>>
    getSellingList(std::optional<QString> cursor, SellingListFilters filters, QString search) = 0;
};
