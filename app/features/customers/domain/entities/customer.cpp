#include "features/customers/domain/entities/customer.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

QString personInitials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString initials = words.first().left(1);
    if (words.size() > 1)
        initials += words.last().left(1);
    return initials.toUpper();
}

QString Customer::initials() const
{
    return personInitials(name);
}

double Customer::dueAmount() const
{
    return outstandingAmount < 0 ? -outstandingAmount : 0;
}

bool Customer::isHighValue() const
{
    return std::abs(totalBalance) >= 50000;
}

double Customer::paymentProgress() const
{
    if (totalLifetimeSpend <= 0)
        return 1;
    return std::clamp(totalPaid / totalLifetimeSpend, 0.0, 1.0);
}
