#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The part of the store profile one edit screen saves.
enum class ProfileEditSection { personal, store, business };

// The store profile of the active shop. `city`, `state` and `country` hold what the service
// sent: names, or numeric ids as text when only ids came.
struct Profile
{
    QString id;
    QString ownerName;
    QString storeName;
    QString storeType;
    std::optional<int> storeTypeId;
    std::optional<QString> imageUrl; // an absolute address
    std::optional<QString> tagline;
    std::optional<QString> description;
    QString phoneNumber;
    std::optional<QString> alternatePhoneNumber;
    QString email;
    std::optional<QString> website;
    std::optional<QString> supportPhone;
    std::optional<QString> supportEmail;
    QString streetAddress;
    std::optional<QString> landmark;
    QString city;
    QString state;
    QString country;
    QString pincode;
    std::optional<QString> businessRegistrationNumber;
    std::optional<QString> gstNumber;
    std::optional<QString> panNumber;
    std::optional<QString> vatNumber;
    std::optional<QString> fssaiNumber;
    QString currency = QStringLiteral("INR");
    QString currencySymbol = QStringLiteral("\u20B9");
    QString timezone = QStringLiteral("Asia/Kolkata");
    QString language = QStringLiteral("en");
    QString receiptHeader;
    QString receiptFooter;
    bool showStoreLogo = true;
    bool showGSTNumber = true;
    bool showTaxBreakdownOnReceipt = true;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // The fields an edit may replace; an absent member keeps the current value, so a copy
    // never empties a field.
    struct Changes
    {
        std::optional<QString> alternatePhoneNumber;
        std::optional<QString> businessRegistrationNumber;
        std::optional<QString> city;
        std::optional<QString> country;
        std::optional<QString> description;
        std::optional<QString> email;
        std::optional<QString> fssaiNumber;
        std::optional<QString> gstNumber;
        std::optional<QString> landmark;
        std::optional<QString> ownerName;
        std::optional<QString> panNumber;
        std::optional<QString> phoneNumber;
        std::optional<QString> pincode;
        std::optional<bool> showGSTNumber;
        std::optional<bool> showStoreLogo;
        std::optional<QString> state;
        std::optional<QString> storeName;
        std::optional<QString> storeType;
        std::optional<int> storeTypeId;
        std::optional<QString> streetAddress;
        std::optional<QString> supportEmail;
        std::optional<QString> supportPhone;
        std::optional<QString> tagline;
        std::optional<QDateTime> updatedAt;
        std::optional<QString> vatNumber;
        std::optional<QString> website;
    };
    Profile copyWith(const Changes &changes) const;

    // Street, landmark, city, state, pincode and country, the non-empty ones joined by ", ".
    QString fullAddress() const;

    bool operator==(const Profile &) const = default;
};

// How an account is deleted, as the service describes it.
struct AccountDeletionData
{
    QStringList steps;
    QString note;
    bool operator==(const AccountDeletionData &) const = default;
};
