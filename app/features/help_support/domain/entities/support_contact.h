#pragma once

#include <QString>

// How users reach support.
struct SupportContact
{
    QString whatsappNumber; // country code and number, digits only
    QString phoneDisplay;   // "+91 90000 00000"
    QString email;
    QString websiteUrl;   // full https address
    QString websiteLabel; // the address as displayed, without scheme
    QString responseTimeKey;

    bool operator==(const SupportContact &) const = default;
};

// The client's name, version and build as the help page's footer shows them.
struct HelpAppInfo
{
    QString appName;
    QString version;
    QString build;

    bool operator==(const HelpAppInfo &) const = default;
};
