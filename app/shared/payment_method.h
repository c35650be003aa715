#pragma once

#include <QString>
#include <optional>

// How a sale is paid. The order is fixed: screens index by it.
enum class PaymentMethod { cash, upi, card, credit, split };

namespace PaymentMethods {
// The value's name as sent on the wire: "cash", "upi", "card", "credit", "split".
QString name(PaymentMethod method);
// The method whose name equals the text, ignoring letter case; none for any other text.
std::optional<PaymentMethod> fromName(QStringView text);
} // namespace PaymentMethods
