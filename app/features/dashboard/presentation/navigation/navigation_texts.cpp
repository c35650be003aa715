/*
 * Turns session data and raw numbers into the short strings that the navigation headers show. The
 * header texts start from fallbacks, are overwritten with what a signed-in user provides, and get
 * their initials last, from whichever name won. Amounts and counts go through thresholds that pick
 * a unit and are then cut to one decimal. No state is kept between calls.
 */
#include "features/dashboard/presentation/navigation/navigation_texts.h"

#include "core/session/auth_status_state.h"
#include "core/utils/checked_number.h"

#include <QStringList>
#include <cmath>

namespace navigation_texts_detail {
// The first `count` characters of a word, never splitting a surrogate pair.
QString leadingLetters(const QString &word, int count)
{
    // Counts UTF-16 units while `taken` counts characters, so one emoji moves it by 2; a word
    // shorter than `count` is returned whole.
    int end = 0;
    for (int taken = 0; taken < count && end < word.size(); ++taken)
        end += (word.at(end).isHighSurrogate() && end + 1 < word.size()) ? 2 : 1;
    return word.left(end);
}

// `value` with one decimal, without a trailing ".0".
QString oneDecimal(double value)
{
    QString text = QString::number(value, 'f', 1);
    // Tested after rounding, so 2.04 becomes "2.0" and then "2", while 2.06 becomes "2.1".
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

QString roleIdentifier(UserRole role)
{
    switch (role) {
    case UserRole::shopAdmin:
        return QStringLiteral("shopAdmin");
    case UserRole::shopManager:
        return QStringLiteral("shopManager");
    case UserRole::seller:
        return QStringLiteral("seller");
    case UserRole::deliveryBoy:
        return QStringLiteral("deliveryBoy");
    case UserRole::customer:
        return QStringLiteral("customer");
    }
    // Reached only by a value outside the listed enumerators; leaving out `default` lets the
    // compiler warn when a new role is not handled.
    return QStringLiteral("seller");
}
} // namespace navigation_texts_detail

DashboardHeaderTexts DashboardHeaderTexts::fromSession(const AuthStatusState &session)
{
    DashboardHeaderTexts texts{.displayName = QStringLiteral("User")};
    if (session.isAuthenticated() && session.session) {
        const User &user = session.session->user;
        if (!user.name.isEmpty())
            texts.displayName = user.name;
        texts.roleName = navigation_texts_detail::roleIdentifier(user.role);
        if (user.shopName && !user.shopName->isEmpty())
            texts.shopName = user.shopName;
    }
    // Must follow the name choice: without a user the name is "User" and the initials are "US".
    texts.initials = NavigationTexts::getInitials(texts.displayName);
    return texts;
}

QString NavigationTexts::getInitials(const QString &name)
{
    // Skipping empty parts ignores leading, trailing and doubled spaces; "Ravi Kumar Singh" gives
    // "RK", as words after the second are not used.
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("U");
    namespace d = navigation_texts_detail;
    if (words.size() >= 2)
        return (d::leadingLetters(words.at(0), 1) + d::leadingLetters(words.at(1), 1)).toUpper();
    return d::leadingLetters(words.at(0), 2).toUpper();
}

QString NavigationTexts::compactAmount(double amount)
{
    namespace d = navigation_texts_detail;
    const QString rupee = QStringLiteral("₹");
    if (!std::isfinite(amount))
        amount = 0;
    // Largest unit first, since a crore would also pass the smaller tests: 1'234'567 misses this
    // one, passes the next and shows as "₹12.3L".
    if (amount >= 10'000'000)
        return rupee + d::oneDecimal(amount / 10'000'000) + QStringLiteral("Cr");
    if (amount >= 100'000)
        return rupee + d::oneDecimal(amount / 100'000) + QStringLiteral("L");
    if (amount >= 1'000)
        return rupee + d::oneDecimal(amount / 1'000) + QStringLiteral("K");
    return rupee + QString::number(CheckedNumber::clamped<qint64>(std::round(amount)));
}

QString NavigationTexts::compactCount(qint64 count)
{
    if (count < 1'000)
        return QString::number(count);
    return navigation_texts_detail::oneDecimal(static_cast<double>(count) / 1'000) +
           QStringLiteral("K");
}
