#pragma once

#include "dev_request.h"

#include <QString>
#include <optional>

class DemoStore;

// One customer per phone number in a shop.
namespace CustomerPhones {

// The refusal of a phone number another customer of the shop already has (digits compared, so
// "98765 43210" is "9876543210"): 409 with "message" naming that customer, the message under
// "errors" {"phone"}, and "existing" {id, name, phone}. None when the number is free; the
// customer exceptId (being edited) does not count.
std::optional<DevResponse> taken(const DemoStore &store, const QString &shopId,
                                 const QString &phone, const QString &exceptId = {});

} // namespace CustomerPhones
