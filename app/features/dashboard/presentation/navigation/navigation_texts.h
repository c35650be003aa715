#pragma once

#include <QString>
#include <optional>

struct AuthStatusState;

// What the sidebar and drawer headers show of the session. Empty optionals stand for the
// table's fallback texts ("Store Manager", "Main Store").
struct DashboardHeaderTexts
{
    QString displayName;             // the user's name; "User" without user or name
    QString initials;                // of displayName
    std::optional<QString> roleName; // "shopAdmin", ...; none without user
    std::optional<QString> shopName; // the user's shop name when not empty

    // The user counts only while signed in and unlocked.
    static DashboardHeaderTexts fromSession(const AuthStatusState &session);

    bool operator==(const DashboardHeaderTexts &) const = default;
};

// Texts of the navigation views: avatar initials and the drawer header's compact figures.
class NavigationTexts
{
public:
    // "U" for an empty or blank name; two words: their first letters; one word: its first two
    // letters; always upper case.
    static QString getInitials(const QString &name);
    // "₹999", "₹1.5K", "₹2.5L", "₹1.2Cr": one decimal, a trailing ".0" dropped; whole rupees
    // beyond 64 bits show as the nearest 64-bit end.
    static QString compactAmount(double amount);
    // "999", "2K", "12.3K".
    static QString compactCount(qint64 count);
};
