#pragma once

#include <QString>
#include <optional>

// A full name split for the service's firstName / lastName fields.
struct FullNameParts
{
    QString firstName;
    QString lastName; // "." when the name has a single word or none
    bool operator==(const FullNameParts &) const = default;
};

// The digits of a phone number as typed, without the Indian country code: "+91 98765 43210"
// and "919876543210" give "9876543210". After "+<code> " everything past the first space is
// the number. Only ASCII digits are kept.
QString normalizePhone(const QString &text);

// A mobile number's ten digits: the typed text without blanks, dashes, brackets and a leading
// "+91" or "0"; none when that is not ten digits.
std::optional<QString> phoneDigits(const QString &typed);

// What the sign-in sends: an e-mail address (it contains "@") trimmed and lower-cased, anything
// else as normalizePhone gives it.
QString resolveAuthIdentifier(const QString &text);

// First word, and the remaining words joined with single spaces.
FullNameParts splitFullName(const QString &text);
