#pragma once

#include "core/network/api_response.h"
#include "features/reports/domain/entities/selling_list.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <chrono>
#include <functional>
#include <memory>

class ApiService;

// GET "/dashboard/<shop>/product-performance" for one page of the selling list. The shop is the
// session's active shop; without one nothing is sent and the call fails with the text of "no
// shop selected". A transport failure is a failed ApiResponse; a success
// carries the answer's body as it came.
class SellingListRemoteDataSource
{
public:
    static constexpr int pageSize = 15;
    static constexpr std::chrono::milliseconds requestTimeout{12000};

    // activeShopId reads the session's active shop. The presets count from the shop's clock.
    SellingListRemoteDataSource(std::shared_ptr<ApiService> api,
                                std::function<QString()> activeShopId);

    // Query: "direction", "filter", "sortBy", "sortOrder", "page", "limit", then "search"
    // (trimmed; not for a blank text), "startDate" and "endDate" (the shop's clock with
    // milliseconds, without zone) for the ends the range has.
    QCoro::Task<ApiResponse<QJsonObject>> getSellingList(int page, SellingListFilters filters,
                                                         QString search);

private:
    std::shared_ptr<ApiService> m_api;
    std::function<QString()> m_activeShopId;
};
