// The amount texts and balance colours of the customer screens.
#include "core/localization/app_localizations.h"
#include "features/customers/domain/entities/customer.h"
#include "features/customers/presentation/widgets/customer_currency_formatter.h"

#include <gtest/gtest.h>

using namespace CustomerCurrencyFormatter;

TEST(CustomerCurrencyFormatter, AmountsShortenToThousandsAndLakhs)
{
    // Looked up rather than written out, so the expected texts follow the localization in use. The
    // L for lakhs is a literal in the expected texts.
    const QString symbol = AppLocalizations::tr(QStringLiteral("currency_symbol"));
    const QString thousands = AppLocalizations::tr(QStringLiteral("currency_suffix_k"));
    struct Case
    {
        double amount;
        QString text;
        QString chart;
    };
    // Below 1000 an amount isn't shortened: 999.5 shows two decimals, while 0 shows none. 1250 /
    // 1000 is 1.25, which a double holds exactly, so it is a true tie and rounding half to even
    // would give 1.2. The two formatters part on negatives: for -2500 the first puts the sign
    // before the symbol and shortens, the chart one puts it after the symbol and leaves the digits
    // whole.
    const Case cases[] = {
        {0, symbol + QStringLiteral("0"), symbol + QStringLiteral("0")},
        {999.5, symbol + QStringLiteral("999.50"), symbol + QStringLiteral("999.50")},
        {1500, symbol + QStringLiteral("1.5") + thousands,
         symbol + QStringLiteral("1.5") + thousands},
        {1250, symbol + QStringLiteral("1.3") + thousands,
         symbol + QStringLiteral("1.3") + thousands}, // half away from zero
        {250000, symbol + QStringLiteral("2.5L"), symbol + QStringLiteral("2.5L")},
        {-2500, QStringLiteral("-") + symbol + QStringLiteral("2.5") + thousands,
         symbol + QStringLiteral("-2500")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatCustomerCurrency(c.amount), c.text) << c.amount;
        EXPECT_EQ(formatCustomerChartCurrency(c.amount), c.chart) << c.amount;
    }
}

TEST(CustomerCurrencyFormatter, TheBalancesSignChoosesItsWordsAndColour)
{
    // A negative outstanding amount is what the customer owes, a positive one is an advance.
    const Customer owes{.outstandingAmount = -1200};
    const Customer advance{.outstandingAmount = 300};
    const Customer cleared{};
    // The balance text drops the sign, so -1200 reads as 1200 and the status and hint keys have to
    // tell which way it goes.
    EXPECT_EQ(formatCustomerBalance(owes), formatCustomerCurrency(1200));
    EXPECT_EQ(customerBalanceStatusKey(owes), QStringLiteral("udhar_due"));
    EXPECT_EQ(customerBalanceStatusKey(advance), QStringLiteral("advance_balance"));
    EXPECT_EQ(customerBalanceStatusKey(cleared), QStringLiteral("cleared"));
    EXPECT_EQ(customerBalanceHintKey(owes), QStringLiteral("account_balance_due_hint"));
    EXPECT_EQ(customerBalanceHintKey(advance), QStringLiteral("account_balance_advance_hint"));
    EXPECT_EQ(customerBalanceHintKey(cleared), QStringLiteral("account_balance_cleared_hint"));
    // Compared as 0xAARRGGBB, so the leading FF also checks that the colour is opaque. The same
    // balance has a different colour when the second argument is true.
    EXPECT_EQ(customerBalanceColor(owes, false).rgba(), 0xFFB45309);
    EXPECT_EQ(customerBalanceColor(owes, true).rgba(), 0xFFFBBF24);
    EXPECT_EQ(customerBalanceColor(advance, false).rgba(), 0xFF059669);
    EXPECT_EQ(customerBalanceColor(cleared, true).rgba(), 0xFF34D399);
}
