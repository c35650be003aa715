#include "shared/payment_method.h"

#include <array>

namespace PaymentMethods {
QString name(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::cash:
        return QStringLiteral("cash");
    case PaymentMethod::upi:
        return QStringLiteral("upi");
    case PaymentMethod::card:
        return QStringLiteral("card");
    case PaymentMethod::credit:
        return QStringLiteral("credit");
    case PaymentMethod::split:
        return QStringLiteral("split");
    }
    return QStringLiteral("cash");
}

std::optional<PaymentMethod> fromName(QStringView text)
{
    constexpr std::array all{PaymentMethod::cash, PaymentMethod::upi, PaymentMethod::card,
                             PaymentMethod::credit, PaymentMethod::split};
    for (const PaymentMethod method : all) {
        if (text.compare(name(method), Qt::CaseInsensitive) == 0)
            return method;
    }
    return std::nullopt;
}
} // namespace PaymentMethods
