/*
 * Runs typed names, phone numbers and sign-in texts through the helpers that bring them to one
 * form. normalizePhone() is the lenient one, returning whatever digits remain, while phoneDigits()
 * gives ten digits or no value.
 */
#include "core/utils/phone_utils.h"

#include <gtest/gtest.h>

TEST(PhoneUtils, NormalizePhoneKeepsTheNationalDigits)
{
    // A space after "+" and the code marks where the code ends, so "+1 (415) 555-0100" loses its
    // 1, while "+14155550100" has no such mark and keeps it. Without a "+", a leading 91 is
    // dropped only from twelve digits, so the ten of "9198765432" stay whole.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"9876543210", "9876543210"},
        {"  98765 43210 ", "9876543210"},
        {"98765-43210", "9876543210"},
        // After "+<code> " the rest is the number, even when it begins with 91.
        {"+91 9876543210", "9876543210"},
        {"+91 91234 56789", "9123456789"},
        {"+1 (415) 555-0100", "4155550100"},
        {"+44 7700 900123", "7700900123"},
        // "+" without a space: the country code 91 is dropped, whatever the length.
        {"+919876543210", "9876543210"},
        {"+91-98765-43210", "9876543210"},
        {"+9198765", "98765"},
        {"+14155550100", "14155550100"},
        // Twelve digits beginning with 91 lose it; other lengths keep everything.
        {"919876543210", "9876543210"},
        {"91 98765 43210", "9876543210"},
        {"09876543210", "09876543210"},
        {"9198765432", "9198765432"},
        {"9198765432109", "9198765432109"},
        {"", ""},
        {"abc", ""},
        {"+", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizePhone(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(PhoneUtils, NormalizePhoneKeepsOnlyAsciiDigits)
{
    // Devanagari digits are not read as a number.
    EXPECT_EQ(normalizePhone(QStringLiteral("९८७६५४३२१० 12")), QStringLiteral("12"));
}

TEST(PhoneUtils, PhoneDigitsAreTheTenDigitsOfAMobileNumberOrNone)
{
    // A country code of 91 or a leading 0 may precede the ten digits, and punctuation is ignored.
    for (const char *typed : {"+91 98765-00011", "098765 00011", "(98765) 00011", "9876500011"})
        EXPECT_EQ(phoneDigits(QString::fromLatin1(typed)), QStringLiteral("9876500011")) << typed;
    // Stricter than normalizePhone(): "+1 98765 00011" is refused for its country code although
    // ten digits follow it, and "98765000110" has eleven digits without a leading 0.
    for (const char *typed : {"", "98765 0001", "+1 98765 00011", "98765000110", "98765-0001a"})
        EXPECT_EQ(phoneDigits(QString::fromLatin1(typed)), std::nullopt) << typed;
}

TEST(PhoneUtils, SignInIdentifierIsALowerCaseAddressOrPhoneDigits)
{
    // An @ is enough to treat the text as an address, which is trimmed and lower-cased but not
    // validated, so "not-an-address@" comes back as it is. Other text goes the way of a phone
    // number.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"  Owner@Shop.IN ", "owner@shop.in"},
        {"not-an-address@", "not-an-address@"},
        {" +91 98765 43210", "9876543210"},
        {"919876543210", "9876543210"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resolveAuthIdentifier(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(PhoneUtils, FullNameSplitsAtTheFirstWordWithDotForAMissingLastName)
{
    // Runs of spaces and tabs count as one separator, and the words after the first are joined by
    // single spaces. Blank input still gets "." as its last name, next to an empty first name.
    const struct
    {
        const char *text;
        FullNameParts expected;
    } cases[] = {
        {"", {QString(), QStringLiteral(".")}},
        {" \t ", {QString(), QStringLiteral(".")}},
        {"Asha", {QStringLiteral("Asha"), QStringLiteral(".")}},
        {"  Asha  ", {QStringLiteral("Asha"), QStringLiteral(".")}},
        {"Asha Rani", {QStringLiteral("Asha"), QStringLiteral("Rani")}},
        {" Asha   Rani \t Verma ", {QStringLiteral("Asha"), QStringLiteral("Rani Verma")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitFullName(QString::fromUtf8(c.text)), c.expected) << c.text;
}
