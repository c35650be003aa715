/*
 * Checks how StoredSessionModel reads a session record from JSON, including records with missing
 * or wrongly typed members. Nothing here throws: a bad member falls back to a default and the rest
 * of the record is still used.
 */
#include "core/storage/stored_session_model.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

StoredSessionModel storedRecordOf(const char *json)
{
    // Text that does not parse gives an empty object, so a typing error in a case would behave
    // like "{}".
    return StoredSessionModel::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(StoredSessionModelTest, FlagsAreReadOnlyFromTheirJsonValues)
{
    struct Case
    {
        const char *json;
        bool hasAppPin;
        bool pinRequired;
        bool isSessionLocked;
    };
    // Only real JSON booleans count, so "true" and 1 are ignored. The fallback for pinRequired is
    // true, unlike the other two, so a damaged record asks for the PIN.
    const Case cases[] = {
        {R"({})", false, true, false},
        {R"({"hasAppPin":true,"pinRequired":false,"isSessionLocked":true})", true, false, true},
        {R"({"hasAppPin":"true","pinRequired":"false","isSessionLocked":1})", false, true, false},
        {R"({"hasAppPin":null,"pinRequired":null,"isSessionLocked":null})", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const StoredSessionModel record = storedRecordOf(c.json);
        EXPECT_EQ(record.hasAppPin, c.hasAppPin);
        EXPECT_EQ(record.pinRequired, c.pinRequired);
        EXPECT_EQ(record.isSessionLocked, c.isSessionLocked);
    }
}

TEST(StoredSessionModelTest, MalformedMembersReadAsEmpty)
{
    const StoredSessionModel record = storedRecordOf(
        R"({"accessToken":12,"user":"x","shops":[7,{"shopId":3,"shopName":"Three"},{"name":"no id"}]})");
    EXPECT_EQ(record.accessToken, QStringLiteral("12"));
    EXPECT_EQ(record.user, User{});
    // Of the three entries only the one with an id survives: 7 is no object and the last has no
    // id. The missing status becomes "ACTIVE".
    const QList<AccessibleShop> shops{
        {QStringLiteral("3"), QStringLiteral("Three"), QStringLiteral("ACTIVE")}};
    EXPECT_EQ(record.shops, shops);
    EXPECT_TRUE(storedRecordOf(R"({"shops":{"id":1}})").shops.isEmpty());
}

TEST(StoredSessionModelTest, UserRoundTripsAndSuperAdminKeepsTheChosenShop)
{
    const User seller{.id = QStringLiteral("3"),
                      .name = QStringLiteral("Amit Patil"),
                      .email = QStringLiteral("amit@example.com"),
                      .phone = QStringLiteral("9876543212"),
                      .role = UserRole::seller,
                      .shopId = QStringLiteral("1"),
                      .shopName = QStringLiteral("Annapurna Kirana Store")};
    StoredSessionModel record{.user = seller};
    EXPECT_EQ(StoredSessionModel::fromJson(record.toJson()).user, seller);

    User admin = seller;
    admin.isSuperAdmin = true;
    admin.role = UserRole::seller; // a super admin always reads back as shop admin
    record.user = admin;
    // The stored role is seller, so shopAdmin can only come from the super admin flag.
    const User read = StoredSessionModel::fromJson(record.toJson()).user;
    EXPECT_EQ(read.role, UserRole::shopAdmin);
    EXPECT_EQ(read.shopId, QStringLiteral("1"));
    EXPECT_EQ(read.shopName, QStringLiteral("Annapurna Kirana Store"));
}

} // namespace
