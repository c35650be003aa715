#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// How a sale is paid; QML compares with `PaymentMethods.Cash` and so on. The order is fixed:
// screens index by it.
namespace PaymentMethods {
Q_NAMESPACE
QML_ELEMENT

enum Value { Cash, Upi, Card, Credit, Split };
Q_ENUM_NS(Value)

// The value's name as sent on the wire: "cash", "upi", "card", "credit", "split".
QString name(Value method);
// The method whose name equals the text, ignoring letter case; none for any other text.
std::optional<Value> fromName(QStringView text);
} // namespace PaymentMethods

using PaymentMethod = PaymentMethods::Value;
