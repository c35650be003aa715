/*
 * Reduces typed contact text to plain values. normalizePhone strips what it can and returns
 * whatever digits remain, possibly none, while phoneDigits accepts nothing but an exact ten-digit
 * result. resolveAuthIdentifier hands text without "@" to normalizePhone.
 */
#include "core/utils/phone_utils.h"

#include <QRegularExpression>

namespace {
QString asciiDigitsOf(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}
} // namespace

QString normalizePhone(const QString &text)
{
    const QString trimmed = text.trimmed();
    const bool international = trimmed.startsWith(u'+');
    if (international) {
        const qsizetype space = trimmed.indexOf(u' ');
        // "+91 98765 43210" is cut after "+91", whatever the length of the code; with no space the
        // prefix test below takes over.
        if (space >= 0)
            return asciiDigitsOf(QStringView(trimmed).mid(space + 1));
    }
    QString digits = asciiDigitsOf(trimmed);
    // Without a "+", the prefix goes only at twelve digits, so the ten-digit "9123456789" stays
    // whole.
    if ((international || digits.size() == 12) && digits.startsWith(u"91"))
        digits.remove(0, 2);
    return digits;
}

QString resolveAuthIdentifier(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.contains(u'@'))
        return trimmed.toLower();
    return normalizePhone(trimmed);
}

FullNameParts splitFullName(const QString &text)
{
    const QString words = text.simplified();
    if (words.isEmpty())
        return {.firstName = QString(), .lastName = QStringLiteral(".")};
    const qsizetype space = words.indexOf(u' ');
    if (space < 0)
        return {.firstName = words, .lastName = QStringLiteral(".")};
    return {.firstName = words.left(space), .lastName = words.mid(space + 1)};
}

std::optional<QString> phoneDigits(const QString &typed)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\\-().]"));
    // Separators go first, so that "+91 (98765) 43210" is already "+919876543210" when the prefix
    // is tested.
    QString digits = typed.trimmed().remove(separators);
    if (digits.startsWith(QLatin1String("+91")))
        digits = digits.mid(3);
    else if (digits.size() == 11 && digits.startsWith(u'0'))
        digits = digits.mid(1);
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    return tenDigits.match(digits).hasMatch() ? std::optional<QString>(digits) : std::nullopt;
}
