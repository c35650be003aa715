/*
 * Turns a credit account into the values its card shows, looked up by role number. The balance
 * text is made from the absolute amount, so only the balance role tells a debt from an advance.
 */
#include "features/credit/presentation/widgets/credit_account_row.h"

#include "core/theme/content_colours.h"
#include "core/utils/pos_format_utils.h"

#include <QRegularExpression>
#include <cmath>

QString creditAmountText(double amount)
{
    // Rounded to whole paise first, so a tiny fraction does not bring out the decimals: 450.004
    // gives 45000 and no paise, 450.5 gives 45050 with 50 left over.
    const double paise = std::round(std::abs(amount) * 100);
    return formatPosCurrency(amount, std::fmod(paise, 100) != 0);
}

QString creditBalanceRole(double balance)
{
    if (balance < 0)
        return QStringLiteral("due");
    return balance > 0 ? QStringLiteral("advance") : QStringLiteral("cleared");
}

QList<QByteArray> CreditAccountRow::roleNames()
{
    return {"accountId", "name", "phone", "initials", "accentColor", "balanceText", "balanceRole"};
}

QVariant CreditAccountRow::roleValue(int role) const
{
    // The case numbers are positions in roleNames(), so both lists must change together.
    switch (role) {
    case 0:
        return account.id;
    case 1:
        return account.name;
    case 2:
        return account.phone;
    case 3:
        return account.initials();
    case 4:
        return accentColor(account.iconColor);
    case 5:
        return creditAmountText(std::abs(account.outstandingAmount));
    case 6:
        return creditBalanceRole(account.outstandingAmount);
    default:
        return {};
    }
}

QColor CreditAccountRow::accentColor(const QString &iconColor)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    const QString digits = QString(iconColor).remove(u'#');
    // The pattern wants exactly six digits, so a short form such as "#FFF" or an empty text ends
    // up blue.
    if (!hex.match(digits).hasMatch())
        return QColor::fromRgba(AppColors::blue);
    return QColor(QLatin1Char('#') + digits);
}
