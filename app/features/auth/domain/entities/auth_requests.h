#pragma once

#include "core/services/security/security_context.h"

#include <QString>
#include <optional>

// Password sign-in.
struct LoginRequestModel
{
    QString identifier;
    QString password;
    std::optional<SecurityContext> securityContext; // added by the repository
};

// One-time-code sign-in.
struct OtpRequestModel
{
    QString phone;
    QString otp;
};

// Shop registration.
struct RegisterRequestModel
{
    static constexpr int indiaCountryId = 101;

    QString phone;
    std::optional<QString> email;
    QString password;
    QString firstName;
    QString lastName;
    QString shopName;
    int storeTypeId = 0;
    std::optional<QString> address;
    std::optional<QString> pincode;
    std::optional<int> stateId;
    std::optional<int> cityId;
    int countryId = indiaCountryId;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<SecurityContext> securityContext; // added by the repository

    // What the registration form holds.
    struct Form
    {
        QString fullName;
        QString phone;
        QString email;
        QString password;
        QString shopName;
        int storeTypeId = 0;
        QString address;
        QString pincode;
        std::optional<int> stateId;
        std::optional<int> cityId;
        std::optional<double> latitude;
        std::optional<double> longitude;
    };
    // Splits the full name, normalises the phone, trims the texts (empty ones become absent);
    // the password is taken as typed.
    static RegisterRequestModel fromForm(const Form &form);
};
