#pragma once

#include <QString>
#include <optional>

// Checks of the sign-in forms. A validate function gives the error text to show under the field,
// or none when the input is valid.

// 10 to 15 digits after normalizePhone.
bool isValidPhone(const QString &text);
// Trimmed, of the form name@domain.tld with no "@" or white space in the parts.
bool isValidEmail(const QString &text);

// An e-mail address when the text has "@", otherwise a phone number.
std::optional<QString> validatePhoneOrEmail(const QString &text);
// Not blank, and at least 8 characters (spaces count).
std::optional<QString> validatePassword(const QString &text);
