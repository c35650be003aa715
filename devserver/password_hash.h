#pragma once

#include <QString>

// Stored passwords of the demo accounts: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>".
class PasswordHash
{
public:
    // A new stored form with a random salt.
    static QString make(const QString &password);
    // Whether the password gives the stored form; a malformed stored form matches nothing.
    static bool matches(const QString &stored, const QString &password);
};
