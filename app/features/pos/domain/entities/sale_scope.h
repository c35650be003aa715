#pragma once

#include <QString>

// Whose sale data it is: the signed-in user at the active shop. The device keeps one cart and
// one list of held orders per scope; another user or shop never sees them.
struct SaleScope
{
    QString userId;
    QString shopId;

    bool isValid() const { return !userId.isEmpty() && !shopId.isEmpty(); }
    bool operator==(const SaleScope &) const = default;
};
