/*
 * Checks how backend JSON becomes sessions, users, PIN results and store types, and how login and
 * registration forms become request bodies. No network or storage is involved: literals are parsed
 * by jsonObject or tokens built by tokenWithClaims, passed to a model and compared with expected
 * values. The PIN models fall back to defaults on bad input while the store type model throws, and
 * the tests pin down both behaviours.
 */
#include "core/session/models/user_model.h"
#include "core/utils/json_reader.h"
#include "features/auth/data/models/auth_request_models.h"
#include "features/auth/data/models/auth_response_model.h"
#include "features/auth/data/models/pin_status_model.h"
#include "features/auth/data/models/store_type_model.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object. A typo in
// a literal therefore shows up as missing members, not as a parse error.
QJsonObject jsonObject(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// An unsigned token with these claims and a future expiry.
QString tokenWithClaims(QJsonObject claims)
{
    // The exp claim counts seconds since the epoch, so 900 keeps the token valid for 15 minutes.
    // The claims were passed by value, so the caller's object is not changed.
    claims.insert(QStringLiteral("exp"), QDateTime::currentSecsSinceEpoch() + 900);
    // JWT segments use the URL-safe Base64 alphabet without the trailing "=" padding.
    const auto encode = [](const QByteArray &bytes) {
        return QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    // The header is an empty object and the signature is plain text, so the token suits code that
    // reads the claims without checking the signature.
    return encode("{}") + u'.' + encode(QJsonDocument(claims).toJson(QJsonDocument::Compact)) +
           QStringLiteral(".sig");
}

TEST(AuthResponseModelTest, ChoosesTheActiveShopAndRole)
{
    const QString shopClaimToken =
        tokenWithClaims({{QStringLiteral("shopId"), QStringLiteral("12")},
                         {QStringLiteral("role"), QStringLiteral("SELLER")}});
    const QString roleOnlyToken =
        tokenWithClaims({{QStringLiteral("role"), QStringLiteral("SELLER")}});
    // The rows differ on purpose: 10 is inactive, 11 uses the keys id and name and gives neither
    // status nor role, and 12 spells its status "Active" and brings its own role. The numeric ids
    // are expected back as text.
    const QJsonArray rows{
        QJsonObject{{QStringLiteral("shopId"), 10},
                    {QStringLiteral("shopName"), QStringLiteral("Closed")},
                    {QStringLiteral("status"), QStringLiteral("inactive")}},
        QJsonObject{{QStringLiteral("id"), 11}, {QStringLiteral("name"), QStringLiteral("First")}},
        QJsonObject{{QStringLiteral("shopId"), 12},
                    {QStringLiteral("shopName"), QStringLiteral("Second")},
                    {QStringLiteral("status"), QStringLiteral("Active")},
                    {QStringLiteral("role"), QStringLiteral("SHOP_MANAGER")}},
    };
    struct Case
    {
        const char *name;
        QJsonObject answer;
        std::optional<QString> shopId;
        UserRole role;
        bool hasShopAccess;
    };
    // With the shop claim 12 the third row wins, and its SHOP_MANAGER beats the claim's SELLER.
    // Without that claim row 10 is skipped as inactive and row 11 takes the role claim. An
    // activeShop without an id still keeps the rows out: the user's own shopId 99 is reported, but
    // without shop access. A super admin loses shopId 3, becomes shopAdmin despite the SELLER
    // claim and has access without a shop.
    const Case cases[] = {
        {"shop claim picks its row",
         {{QStringLiteral("accessToken"), shopClaimToken}, {QStringLiteral("shops"), rows}},
         QStringLiteral("12"),
         UserRole::shopManager,
         true},
        {"without a claim the first active row",
         {{QStringLiteral("accessToken"), roleOnlyToken}, {QStringLiteral("shops"), rows}},
         QStringLiteral("11"),
         UserRole::seller,
         true},
        {"activeShop without a role takes the role claim",
         {{QStringLiteral("accessToken"), roleOnlyToken},
          {QStringLiteral("activeShop"),
           QJsonObject{{QStringLiteral("shopId"), 4},
                       {QStringLiteral("shopName"), QStringLiteral("Four")},
                       {QStringLiteral("role"), QString()}}}},
         QStringLiteral("4"),
         UserRole::seller,
         true},
        {"activeShop without an id is not replaced by a row",
         {{QStringLiteral("accessToken"), shopClaimToken},
          {QStringLiteral("activeShop"),
           QJsonObject{{QStringLiteral("shopName"), QStringLiteral("x")}}},
          {QStringLiteral("shops"), rows},
          {QStringLiteral("user"), QJsonObject{{QStringLiteral("shopId"), 99}}}},
         QStringLiteral("99"),
         UserRole::seller,
         false},
        {"super admin acts in no shop",
         {{QStringLiteral("accessToken"), roleOnlyToken},
          {QStringLiteral("user"),
           QJsonObject{{QStringLiteral("isSuperAdmin"), true}, {QStringLiteral("shopId"), 3}}}},
         std::nullopt,
         UserRole::shopAdmin,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AuthResponseModel model = AuthResponseModel::fromJson(c.answer);
        EXPECT_EQ(model.user.shopId, c.shopId);
        EXPECT_EQ(model.user.role, c.role);
        EXPECT_EQ(model.hasShopAccess(), c.hasShopAccess);
    }
}

TEST(AuthResponseModelTest, SessionCarriesPinRequirementAndShops)
{
    const auto sessionOf = [](const char *answer) {
        return AuthResponseModel::fromJson(jsonObject(answer)).toEntity(false);
    };
    const UserSession notRequired = sessionOf(R"({"accessToken":"a","pinRequired":false})");
    EXPECT_FALSE(notRequired.isPinRequired);
    EXPECT_FALSE(notRequired.pinRequired);
    // A missing pinRequired counts as required. The next check shows that the text "false" is not
    // taken for a boolean either and leaves the default true.
    const UserSession unspecified = sessionOf(R"({"accessToken":"a"})");
    EXPECT_TRUE(unspecified.isPinRequired);
    EXPECT_TRUE(unspecified.pinRequired);
    EXPECT_TRUE(sessionOf(R"({"pinStatus":{"pinRequired":"false"}})").pinRequired);

    // The empty shops list is filled from activeShop: id 8 becomes the text "8", and the status it
    // does not give becomes ACTIVE.
    const UserSession fromActiveShop =
        sessionOf(R"({"shops":[],"activeShop":{"shopId":8,"shopName":"Eight","role":"SELLER"}})");
    const QList<AccessibleShop> expected{
        {QStringLiteral("8"), QStringLiteral("Eight"), QStringLiteral("ACTIVE")}};
    EXPECT_EQ(fromActiveShop.shops, expected);
}

TEST(UserModelTest, NameFallsBackToFirstAndLastName)
{
    // An empty name counts as missing, so the two name parts are joined with one space. With a
    // first name alone, as in the next check, no trailing space may remain.
    EXPECT_EQ(UserModel::fromBackendUser(
                  jsonObject(R"({"name":"","firstName":"Amit","lastName":"Patil"})"))
                  .name,
              QStringLiteral("Amit Patil"));
    EXPECT_EQ(UserModel::fromBackendUser(jsonObject(R"({"firstName":"Amit"})")).name,
              QStringLiteral("Amit"));
    EXPECT_EQ(UserModel::fromBackendUser(jsonObject(R"({"id":42})")).id, QStringLiteral("42"));
}

TEST(AuthRequestModelsTest, IdentifierIsResolvedAndContextAppended)
{
    // The identifier must come out trimmed and in lower case, while the password keeps its
    // capitals.
    LoginRequestModel login{.identifier = QStringLiteral("  Rajesh.Sharma@Example.com "),
                            .password = QStringLiteral("Demo@1234"),
                            .securityContext =
                                SecurityContext{QStringLiteral("dev-1"), QStringLiteral("windows"),
                                                QStringLiteral("1.0.10")}};
    // Byte for byte: the members in the documented order, the context last.
    EXPECT_EQ(AuthRequestJson::toJson(login).toJson(),
              QByteArray(R"({"identifier":"rajesh.sharma@example.com","password":"Demo@1234",)"
                         R"("deviceId":"dev-1","platform":"windows","appVersion":"1.0.10"})"));
    // A phone number loses its spaces and the +91 prefix, so "+91 98765 43210" is sent as
    // "9876543210". Without a security context the three device members are left out instead of
    // being sent empty.
    login.identifier = QStringLiteral("+91 98765 43210");
    login.securityContext.reset();
    EXPECT_EQ(AuthRequestJson::toJson(login).toJson(),
              QByteArray(R"({"identifier":"9876543210","password":"Demo@1234"})"));
}

TEST(AuthRequestModelsTest, RegistrationSendsCountryOnlyWithAnAddressOrPosition)
{
    // The double space must not end up in lastName, the blank email is dropped and the shop name
    // is trimmed. The password keeps its leading space, because trimming would change what the
    // user typed.
    RegisterRequestModel::Form form{.fullName = QStringLiteral("Neha  Kulkarni"),
                                    .phone = QStringLiteral("+91 98765 43219"),
                                    .email = QStringLiteral("  "),
                                    .password = QStringLiteral(" secret1234"),
                                    .shopName = QStringLiteral(" Neha Stores "),
                                    .storeTypeId = 2,
                                    .stateId = 21};
    EXPECT_EQ(AuthRequestJson::toJson(RegisterRequestModel::fromForm(form)).toJson(),
              QByteArray(R"({"phone":"9876543219","password":" secret1234","firstName":"Neha",)"
                         R"("lastName":"Kulkarni","shopName":"Neha Stores","storeTypeId":2,)"
                         R"("stateId":21})"));

    // An address alone is enough to add the country. The form sets no country here, so 101 is
    // filled in by the request model.
    form.address = QStringLiteral(" 4, Laxmi Road ");
    const QJsonObject json =
        AuthRequestJson::toJson(RegisterRequestModel::fromForm(form)).toJsonValue().toObject();
    EXPECT_EQ(json.value(u"countryId").toInt(), 101);
    EXPECT_EQ(json.value(u"address").toString(), QStringLiteral("4, Laxmi Road"));
}

TEST(PinModelsTest, MissingAndMalformedMembersReadAsDefaults)
{
    // The expected members are hasPin, pinRequired, failedAttempts and maxAttempts. A null value
    // gives the defaults false, true, 0 and 5.
    EXPECT_EQ(PinStatusModel::fromJson(QJsonValue()), (PinStatus{false, true, 0, 5}));
    // Text and numbers do not count as booleans, so hasPin and pinRequired fall back to their
    // defaults, while the fraction in 2.7 is cut to 2.
    EXPECT_EQ(PinStatusModel::fromJson(
                  jsonObject(R"({"hasPin":"true","pinRequired":0,"failedAttempts":2.7})")),
              (PinStatus{false, true, 2, 5}));
    // Here the order is valid, failedAttempts, maxAttempts and hasPin; a missing hasPin reads as
    // true, unlike in PinStatus.
    EXPECT_EQ(PinVerificationResultModel::fromJson(jsonObject(R"({"valid":true,"maxAttempts":3})")),
              (PinVerificationResult{true, 0, 3, true}));
    EXPECT_EQ(PinVerificationResultModel::fromJson(jsonObject(R"({"hasPin":false})")),
              (PinVerificationResult{false, 0, 5, false}));
    // Counts beyond int stay at its largest value; negative ones read as the default.
    EXPECT_EQ(PinStatusModel::fromJson(
                  jsonObject(R"({"hasPin":true,"failedAttempts":4294967296,"maxAttempts":-3})")),
              (PinStatus{true, true, 2147483647, 5}));
    // The clamp does not reach this far: 1e308, too large even for a 64-bit integer, reads as the
    // default 5.
    EXPECT_EQ(PinVerificationResultModel::fromJson(
                  jsonObject(R"({"failedAttempts":-1,"maxAttempts":1e308})")),
              (PinVerificationResult{false, 0, 5, true}));
}

TEST(StoreTypeModelTest, ReadsStrictly)
{
    const StoreTypeModel type = StoreTypeJson::fromJson(
        jsonObject(R"({"id":3,"name":"Pharmacy","slug":"pharmacy","icon":null})"));
    // A null icon reads as no value, a missing isActive as true and a missing sortOrder as 0.
    EXPECT_EQ(type, (StoreTypeModel{3, QStringLiteral("Pharmacy"), QStringLiteral("pharmacy"),
                                    std::nullopt, std::nullopt, true, 0}));
    // Each row breaks one rule: an id given as text, a missing name, an isActive that is not a
    // boolean and a fractional sortOrder.
    for (const char *row : {R"({"id":"3","name":"P","slug":"p"})", R"({"id":3,"slug":"p"})",
                            R"({"id":3,"name":"P","slug":"p","isActive":"yes"})",
                            R"({"id":3,"name":"P","slug":"p","sortOrder":1.5})"}) {
        SCOPED_TRACE(row);
        EXPECT_THROW(StoreTypeJson::fromJson(jsonObject(row)), JsonTypeError);
    }
}

} // namespace
