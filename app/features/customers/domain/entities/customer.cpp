/*
 * Derives figures from a customer's stored name and amounts without changing them.
 */
#include "features/customers/domain/entities/customer.h"

#include "core/utils/person_initials.h"

#include <algorithm>
#include <cmath>

QString Customer::initials() const
{
    return personInitials(name);
}

double Customer::dueAmount() const
{
    // A balance of -250 is a due of 250.
    return outstandingAmount < 0 ? -outstandingAmount : 0;
}

bool Customer::isHighValue() const
{
    return std::abs(totalBalance) >= 50000;
}

double Customer::paymentProgress() const
{
    // Keeps the division below from a zero divisor; 300 paid of 400 gives 0.75.
    if (totalLifetimeSpend <= 0)
        return 1;
    return std::clamp(totalPaid / totalLifetimeSpend, 0.0, 1.0);
}
