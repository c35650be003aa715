#pragma once

#include "dev_request.h"

#include <QString>
#include <optional>

class DemoStore;
class RequestAuth;

// The shop a call works on: the "shopId" query, else the "x-shop-id" header, else the user's
// own shop. Answers 403 for a shop the user may not work in, 400 without any.
struct ShopChoice
{
    QString shopId;
    std::optional<DevResponse> failure;

    static ShopChoice of(const DevRequest &request, const RequestAuth &auth,
                         const DemoStore &store);
};
