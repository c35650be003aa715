#pragma once

#include <QColor>
#include <QString>

struct Customer;

// The amount texts of the customer screens. Symbols and suffixes come from the text table
// ("currency_symbol", "currency_suffix_k"); a fixed count of decimals rounds half away from
// zero.
namespace CustomerCurrencyFormatter {

// "-" before the symbol below 0; from 1,00,000 lakhs with one decimal and "L", from 1,000
// thousands with one decimal and the thousands suffix, else whole rupees or two decimals.
QString formatCustomerCurrency(double amount);
// The same for a chart's axis and bars: the amount as it is, without a sign.
QString formatCustomerChartCurrency(double amount);
// formatCustomerCurrency of the balance's size.
QString formatCustomerBalance(const Customer &customer);
// The text key of the balance's state: "udhar_due", "advance_balance" or "cleared".
QString customerBalanceStatusKey(const Customer &customer);
// The text key of the balance's hint: "account_balance_due_hint", "..._advance_hint" or
// "..._cleared_hint".
QString customerBalanceHintKey(const Customer &customer);
// Amber for a due, green otherwise, in the theme's shade.
QColor customerBalanceColor(const Customer &customer, bool darkTheme);

} // namespace CustomerCurrencyFormatter
