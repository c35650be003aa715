/*
 * Checks how text from outside becomes a role or a payment method, and how the enums are written
 * back. The two lookups treat unknown text differently: a role falls back to seller, while a
 * payment method comes back as an empty optional that the caller has to handle. Both ignore case
 * and neither trims spaces.
 */
#include "shared/payment_method.h"
#include "shared/user_role.h"

#include <gtest/gtest.h>

TEST(UserRoles, ApiNamesMapInAnyCaseAndUnknownNamesFallBackToSeller)
{
    const struct
    {
        const char *name;
        UserRole expected;
    } cases[] = {
        {"SHOP_ADMIN", UserRole::shopAdmin},
        {"SHOPADMIN", UserRole::shopAdmin},
        {"ADMIN", UserRole::shopAdmin},
        {"shop_admin", UserRole::shopAdmin},
        {"Admin", UserRole::shopAdmin},
        {"SHOP_MANAGER", UserRole::shopManager},
        {"shopManager", UserRole::shopManager},
        {"SELLER", UserRole::seller},
        {"staff", UserRole::seller},
        {"DELIVERY_BOY", UserRole::deliveryBoy},
        {"DeliveryBoy", UserRole::deliveryBoy},
        {"delivery", UserRole::deliveryBoy},
        {"CUSTOMER", UserRole::customer},
        {"customer", UserRole::customer},
        // No trimming: a padded name is unknown.
        {" CUSTOMER", UserRole::seller},
        {"CUSTOMER ", UserRole::seller},
        {"SHOP ADMIN", UserRole::seller},
        {"OWNER", UserRole::seller},
        {"", UserRole::seller},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserRoles::fromApi(QString::fromUtf8(c.name)), c.expected) << c.name;
    // A null string is a separate state from an empty one in Qt, so it gets its own check beside
    // the "" row.
    EXPECT_EQ(UserRoles::fromApi(QString()), UserRole::seller);
}

TEST(UserRoles, WrittenNamesReadBackAsTheSameRole)
{
    for (const UserRole role : {UserRole::shopAdmin, UserRole::shopManager, UserRole::seller,
                                UserRole::deliveryBoy, UserRole::customer})
        EXPECT_EQ(UserRoles::fromApi(UserRoles::apiName(role)), role)
            << UserRoles::apiName(role).toStdString();
    // The round trip would also pass with DELIVERYBOY, which reads back as the same role, so the
    // exact spelling is pinned here.
    EXPECT_EQ(UserRoles::apiName(UserRole::deliveryBoy), QStringLiteral("DELIVERY_BOY"));
}

TEST(PaymentMethods, NamesAreLowerCaseAndMatchIgnoringCase)
{
    const struct
    {
        const char *text;
        std::optional<PaymentMethod> expected;
    } cases[] = {
        {"cash", PaymentMethod::Cash},   {"UPI", PaymentMethod::Upi},
        {"Card", PaymentMethod::Card},   {"credit", PaymentMethod::Credit},
        {"SPLIT", PaymentMethod::Split}, {" cash", std::nullopt},
        {"wallet", std::nullopt},        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PaymentMethods::fromName(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(PaymentMethods::name(PaymentMethod::Upi), QStringLiteral("upi"));
    // Pins the number behind the enum: a method added or moved ahead of Split would shift it and
    // fail here.
    EXPECT_EQ(static_cast<int>(PaymentMethod::Split), 4);
}
