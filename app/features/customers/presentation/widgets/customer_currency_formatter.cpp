/*
 * Writes amounts in the short form of the customer screens and picks the text keys and colour that
 * go with a balance. The public formatters settle the sign and leave the scaling to shortAmount.
 * The balance functions share one reading of outstandingAmount: negative is owed by the customer,
 * positive is an advance, zero is cleared.
 */
#include "features/customers/presentation/widgets/customer_currency_formatter.h"

#include "core/localization/app_localizations.h"
#include "core/theme/app_colors.h"
#include "features/customers/domain/entities/customer.h"

#include <cmath>

namespace CustomerCurrencyFormatter {

namespace {

// The amount with that many decimals, rounded half away from zero.
QString fixed(double amount, int decimals)
{
    // Rounding is done on the scaled number before printing: 7.46 with one decimal becomes 74.6,
    // then 75, then "7.5".
    const double scale = std::pow(10.0, decimals);
    return QString::number(std::round(amount * scale) / scale, 'f', decimals);
}

QString shortAmount(double amount)
{
    const QString symbol = AppLocalizations::tr(QStringLiteral("currency_symbol"));
    // The larger unit is tested first, since a lakh also passes the test for thousands. 150000
    // gives 1.5 and "L", 2500 gives 2.5 and the thousands suffix.
    if (amount >= 100000)
        return symbol + fixed(amount / 100000, 1) + u'L';
    if (amount >= 1000)
        return symbol + fixed(amount / 1000, 1) +
               AppLocalizations::tr(QStringLiteral("currency_suffix_k"));
    // A whole amount gets no decimals, any other gets two: 250 is "250" and 250.5 is "250.50".
    return symbol + fixed(amount, amount == std::floor(amount) ? 0 : 2);
}

} // namespace

QString formatCustomerCurrency(double amount)
{
    // The sign is put on here and shortAmount gets the size alone. This places "-" before the
    // symbol and lets the unit limits work for debts too.
    return (amount < 0 ? QStringLiteral("-") : QString()) + shortAmount(std::abs(amount));
}

QString formatCustomerChartCurrency(double amount)
{
    return shortAmount(amount);
}

QString formatCustomerBalance(const Customer &customer)
{
    return formatCustomerCurrency(std::abs(customer.outstandingAmount));
}

// There is no overdue step here, unlike customerCardStatus: a debt of any size has the same key.
QString customerBalanceStatusKey(const Customer &customer)
{
    if (customer.outstandingAmount < 0)
        return QStringLiteral("udhar_due");
    return customer.outstandingAmount > 0 ? QStringLiteral("advance_balance")
                                          : QStringLiteral("cleared");
}

QString customerBalanceHintKey(const Customer &customer)
{
    if (customer.outstandingAmount < 0)
        return QStringLiteral("account_balance_due_hint");
    return customer.outstandingAmount > 0 ? QStringLiteral("account_balance_advance_hint")
                                          : QStringLiteral("account_balance_cleared_hint");
}

QColor customerBalanceColor(const Customer &customer, bool darkTheme)
{
    if (customer.outstandingAmount < 0)
        return AppColors::of(darkTheme).onWarningContainer;
    // Both an advance and a cleared balance take this colour.
    return AppColors::of(darkTheme).onSuccessContainer;
}

} // namespace CustomerCurrencyFormatter
