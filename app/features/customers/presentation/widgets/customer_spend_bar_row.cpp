/*
 * Hands one bar of the spend chart to the list view by role number, with values that were worked
 * out before the row was made.
 */
#include "features/customers/presentation/widgets/customer_spend_bar_row.h"

// The order must match the case numbers in roleValue.
QList<QByteArray> CustomerSpendBarRow::roleNames()
{
    return {"month", "amountText", "barHeight", "isPeak", "isCurrent"};
}

QVariant CustomerSpendBarRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return month;
    case 1:
        return amountText;
    case 2:
        return barHeight;
    case 3:
        return isPeak;
    case 4:
        return isCurrent;
    default:
        return {};
    }
}
