/*
 * Runs tables of typed sign-in input through the validators. Two of them answer yes or no for an
 * address or a phone number; the other two return the message to show, or no value when the input
 * is accepted.
 */
#include "core/utils/auth_validators.h"

#include <gtest/gtest.h>

TEST(AuthValidators, EmailNeedsOneAtAndADottedDomain)
{
    // Outer spaces are ignored but inner ones are not. The \t in "owner@sh\top.in" is a tab
    // followed by "op.in", so that row tests whitespace within the domain.
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"a@b.c", true},
        {"owner.name+shop@mail.example.in", true},
        {"  owner@shop.in  ", true},
        {"owner-1@shop-2.co", true},
        {"owner@shop", false},
        {"owner@@shop.in", false},
        {"owner@shop@x.in", false},
        {"@shop.in", false},
        {"owner@.in", false},
        {"owner@shop.", false},
        {"own er@shop.in", false},
        {"owner@sh\top.in", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(AuthValidators, PhoneNeedsTenToFifteenNationalDigits)
{
    // Digits are counted after a country code of 91 is taken off: "+91987654321" leaves 987654321,
    // nine digits and one too few. Fifteen digits pass and sixteen fail, and spaces between digits
    // do not count.
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"9876543210", true},        {"987654321", false},    {"+91 9876543210", true},
        {"919876543210", true},      {"+91987654321", false}, {"123456789012345", true},
        {"1234567890123456", false}, {"98765 43210", true},   {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidPhone(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(AuthValidators, PhoneOrEmailNamesWhatIsWrong)
{
    const QString enter = QStringLiteral("Please enter email or phone number");
    const QString badEmail = QStringLiteral("Please enter a valid email address");
    const QString badPhone = QStringLiteral("Please enter a valid 10-digit phone number");
    // An @ marks the text as an address and its absence as a phone number, which is why "owner"
    // gets the phone message and "owner@shop" the email one.
    const struct
    {
        const char *text;
        std::optional<QString> expected;
    } cases[] = {
        {"", enter},
        {"   ", enter},
        {"owner@shop", badEmail},
        {"owner@shop.in", std::nullopt},
        {" owner@shop.in ", std::nullopt},
        {"98765", badPhone},
        {"owner", badPhone},
        {"9876543210", std::nullopt},
        {"+91 98765 43210", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(validatePhoneOrEmail(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(AuthValidators, PasswordMustBeNonBlankAndEightCharactersLong)
{
    const QString blank = QStringLiteral("Please enter your new password");
    const QString tooShort = QStringLiteral("Password must be at least 8 characters");
    // Blankness is tested before length: eight spaces are long enough but still get the blank
    // message. " 123456" is seven characters with its space, so it is too short.
    const struct
    {
        const char *text;
        std::optional<QString> expected;
    } cases[] = {
        {"", blank},
        {"        ", blank},
        {"1234567", tooShort},
        {" 123456", tooShort},
        {"12345678", std::nullopt},
        // Spaces count towards the length.
        {" 123456 ", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(validatePassword(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}
