/*
 * Maps payment methods to their wire names and back; fromName asks name() about each listed
 * method, so both directions share one set of spellings.
 */
#include "shared/payment_method.h"

#include <array>

namespace PaymentMethods {
QString name(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::Cash:
        return QStringLiteral("cash");
    case PaymentMethod::Upi:
        return QStringLiteral("upi");
    case PaymentMethod::Card:
        return QStringLiteral("card");
    case PaymentMethod::Credit:
        return QStringLiteral("credit");
    case PaymentMethod::Split:
        return QStringLiteral("split");
    }
    return QStringLiteral("cash");
}

std::optional<PaymentMethod> fromName(QStringView text)
{
    // A new method has to be added here as well as to the switch in name(), or fromName cannot
    // find it.
    constexpr std::array all{PaymentMethod::Cash, PaymentMethod::Upi, PaymentMethod::Card,
                             PaymentMethod::Credit, PaymentMethod::Split};
    for (const PaymentMethod method : all) {
        if (text.compare(name(method), Qt::CaseInsensitive) == 0)
            return method;
    }
    return std::nullopt;
}
} // namespace PaymentMethods
