/*
 * Checks sign-in input in two layers: the isValid functions judge the format, and the validate
 * functions turn their verdict into an error text.
 */
#include "core/utils/auth_validators.h"

#include "core/utils/phone_utils.h"

#include <QRegularExpression>

bool isValidPhone(const QString &text)
{
    const qsizetype digits = normalizePhone(text).size();
    return digits >= 10 && digits <= 15;
}

bool isValidEmail(const QString &text)
{
    static const QRegularExpression emailPattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return emailPattern.match(text.trimmed()).hasMatch();
}

std::optional<QString> validatePhoneOrEmail(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Please enter email or phone number");
    if (trimmed.contains(u'@')) {
        if (!isValidEmail(trimmed))
            return QStringLiteral("Please enter a valid email address");
    } else if (!isValidPhone(trimmed)) {
        return QStringLiteral("Please enter a valid 10-digit phone number");
    }
    return std::nullopt;
}

std::optional<QString> validatePassword(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter your new password");
    // Counts the untrimmed text: seven letters and a trailing space pass.
    if (text.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    return std::nullopt;
}
