// Reading the store profile, its field errors and the deletion steps; the profile's own helpers.
#include "core/utils/json_reader.h"
#include "features/profile/data/models/profile_model.h"
#include "features/profile/data/repositories/profile_field_error_mapper.h"
#include "features/profile/presentation/cubits/profile_cubit.h"
#include "features/profile/presentation/cubits/profile_reset_password_cubit.h"
#include "features/profile/presentation/cubits/profile_section_form.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// Text that does not parse gives an empty object, not an error, so a typo in a literal shows up as
// missing fields in the test that uses it.
QJsonObject profileJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
} // namespace

// One object covers several kinds of reading: numbers turned into text (shopId 7 gives "7"), text
// into a number (storeTypeId "4" gives 4), ids standing in for absent names (cityId 12 gives the
// city "12"), and sections that are missing altogether.
TEST(ProfileModel, ReadsNestedSectionsWithTheirFallbacksAndDefaults)
{
    const Profile profile = ProfileModel::fromJson(profileJson(R"({
        "shopId": 7, "storeName": "Gupta Stores", "storeTypeId": "4", "logo": "a.png",
        "contactInfo": {"phoneNumber": "9822012345", "website": null},
        "address": {"cityId": 12, "stateId": 3, "pincode": 411030},
        "businessDetails": {"gstNumber": "27AABCA1234F1Z9", "fssaiNumber": 1234567},
        "taxSettings": {"showTax": false},
        "createdAt": "2024-04-01T09:30:00.000Z", "updatedAt": "not a date"})"));
    EXPECT_EQ(profile.id, "7");
    EXPECT_EQ(profile.storeTypeId, 4);
    // The stored value is a bare file name; the model builds the full address. Only the ending is
    // checked, because the front depends on the configured server.
    EXPECT_TRUE(profile.imageUrl->endsWith("/uploads/a.png")) << profile.imageUrl->toStdString();
    EXPECT_EQ(profile.website, std::nullopt);
    EXPECT_EQ(profile.city, "12");
    EXPECT_EQ(profile.state, "3");
    EXPECT_EQ(profile.pincode, "411030");
    EXPECT_EQ(profile.fssaiNumber, "1234567");
    // From here the values are defaults for keys the JSON does not have. The two receipt switches
    // default to on, so a profile without receiptSettings prints both.
    EXPECT_EQ(profile.currency, "INR");
    EXPECT_EQ(profile.currencySymbol, QString::fromUtf8("\u20B9"));
    EXPECT_EQ(profile.timezone, "Asia/Kolkata");
    EXPECT_EQ(profile.language, "en");
    EXPECT_TRUE(profile.showStoreLogo);
    EXPECT_TRUE(profile.showGSTNumber);
    EXPECT_FALSE(profile.showTaxBreakdownOnReceipt);
    EXPECT_TRUE(profile.createdAt.has_value());
    // A date that cannot be read becomes an empty value and does not fail the read, unlike a value
    // of the wrong JSON kind.
    EXPECT_FALSE(profile.updatedAt.has_value());
}

// Fractions are cut towards zero: 4.9 gives 4 and -2.5 gives -2, where rounding down would give
// -3. 1e12 does not fit a 32-bit int and yields no value rather than a wrapped one, and text has
// to be a number as a whole, so "x4" is refused.
TEST(ProfileModel, ReadsTheStoreTypeIdFromNumbersAndNumericTextOnly)
{
    const struct
    {
        QJsonValue value;
        std::optional<int> expected;
    } cases[] = {
        {QStringLiteral("4"), 4},
        {4, 4},
        {4.9, 4},
        {-2.5, -2},
        {QStringLiteral("x4"), std::nullopt},
        {QJsonValue(), std::nullopt},
        {1e12, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProfileModel::parseOptionalInt(c.value), c.expected)
            << QJsonDocument(QJsonArray{c.value}).toJson().toStdString();
}

// The four texts put a number where text belongs, text where an object belongs, text where a bool
// belongs and a list where text belongs. Each throws, so no half-read profile comes out. The
// tolerance for numbers seen with pincode and fssaiNumber does not extend to storeName.
TEST(ProfileModel, AValueOfTheWrongKindFailsTheWholeRead)
{
    for (const char *text :
         {R"({"storeName": 5})", R"({"address": "Pune"})",
          R"({"receiptSettings": {"showStoreLogo": "yes"}})", R"({"address": {"city": ["Pune"]}})"})
        EXPECT_THROW(ProfileModel::fromJson(profileJson(text)), JsonTypeError) << text;
}

TEST(ProfileModel, FullAddressJoinsThePartsThatAreThere)
{
    Profile profile;
    // With no part set the result is empty, with no separators left over.
    EXPECT_EQ(profile.fullAddress(), "");
    profile.streetAddress = QStringLiteral("Laxmi Road");
    profile.city = QStringLiteral("Pune");
    profile.state = QStringLiteral("Maharashtra");
    profile.country = QStringLiteral("India");
    EXPECT_EQ(profile.fullAddress(), "Laxmi Road, Pune, Maharashtra, India");
}

TEST(ProfileModel, CopyNeverEmptiesAFieldThatIsNotGiven)
{
    Profile profile;
    profile.tagline = QStringLiteral("Fresh every day");
    // Fields not named in the initializer stay unset in the argument, and copyWith reads unset as
    // "keep". Leaving a field out can therefore never clear it; the repository tests clear one by
    // passing blanks instead.
    const Profile copy = profile.copyWith({.storeName = QStringLiteral("New")});
    EXPECT_EQ(copy.tagline, "Fresh every day");
    EXPECT_EQ(copy.storeName, "New");
}

TEST(ProfileModel, DeletionStepsReadTheirListAndNote)
{
    const AccountDeletionData data =
        AccountDeletionDataModel::fromJson(profileJson(R"({"steps": ["a", "b", 3]})"));
    // The number 3 is read as text and not dropped, and a missing note becomes empty text.
    EXPECT_EQ(data.steps, QStringList({"a", "b", "3"}));
    EXPECT_EQ(data.note, "");
}

// The service names fields by their place in the request, the form by profile field:
// address.cityId becomes city and storeTypeId becomes storeType. An empty list still marks its
// field, with a general message, while empty text counts as no error.
TEST(ProfileFieldErrors, KeysAreProfileFieldsAndListsGiveTheirFirstMessage)
{
    const auto fields = parseProfileFieldErrors(profileJson(R"({
        "address.cityId": ["Choose a city"], "contactInfo.email": "Bad e-mail",
        "tagline": [], "storeTypeId": ["Unknown type"], "pincode": ""})"));
    const QMap<QString, QString> expected{{"city", "Choose a city"},
                                          {"email", "Bad e-mail"},
                                          {"tagline", "Invalid value"},
                                          {"storeType", "Unknown type"}};
    // Comparing the whole map also proves that pincode, whose message was empty, is left out.
    EXPECT_EQ(fields, expected);
}

// Two or more words give the first letter of the first two, so "gupta general store" is GG. A
// single word gives its first two letters, or the one it has. Runs of blanks do not count as
// words, and a name with nothing in it falls back to QU.
TEST(ProfileTexts, InitialsComeFromTheFirstTwoWordsOrLetters)
{
    const struct
    {
        const char *name;
        const char *initials;
    } cases[] = {{"", "QU"},
                 {"   ", "QU"},
                 {"annapurna", "AN"},
                 {"a", "A"},
                 {"gupta general store", "GG"},
                 {"  gupta   stores ", "GS"}};
    for (const auto &c : cases)
        EXPECT_EQ(ProfileCubit::initials(QString::fromUtf8(c.name)), c.initials) << c.name;
}

TEST(ProfileTexts, MessagesThatAreTextKeysAreTranslatedOthersShownAsTheyCame)
{
    EXPECT_EQ(ProfileCubit::displayMessage("Exception: Incorrect"), "Exception: Incorrect");
    // Checks only that the key was replaced, leaving the wording open; the table below pins the
    // exact English texts, so it needs English to be the language in use.
    EXPECT_NE(ProfileCubit::displayMessage("error_network"), "error_network");
    // The repository's own failure texts.
    const struct
    {
        const char *key;
        const char *shown;
    } fallbacks[] = {{"err_profile_load", "Failed to load profile"},
                     {"update_error", "Failed to update profile"},
                     {"err_profile_image_update", "Failed to update image"},
                     {"err_password_change", "Failed to change password"},
                     {"err_deletion_steps", "Failed to fetch account deletion steps"}};
    for (const auto &fallback : fallbacks)
        EXPECT_EQ(ProfileCubit::displayMessage(QString::fromLatin1(fallback.key)), fallback.shown);
}

// checkField returns the error message, and an empty one means the text passes. Empty input is
// fine for the alternate phone, support e-mail, GST number and website, but not for the pincode.
// The GST and PAN numbers pass in small letters. The pincode limit is an upper one only: five
// digits pass, seven do not.
TEST(ProfileSectionChecks, EachFieldAppliesItsRule)
{
    const struct
    {
        const char *field;
        const char *text;
        bool passes;
    } cases[] = {
        {"ownerName", "  ", false},
        {"phoneNumber", "+91 98765-43210", true},
        {"phoneNumber", "98765", false},
        {"alternatePhoneNumber", "", true},
        {"alternatePhoneNumber", "987654321", false},
        {"alternatePhoneNumber", "9876543210", true},
        // Pasted forms come to the same ten digits; anything cut or foreign is refused.
        {"alternatePhoneNumber", "+91 98765-43210", true},
        {"alternatePhoneNumber", "919876543210", true},
        {"alternatePhoneNumber", "(98765) 43210", true},
        {"alternatePhoneNumber", "98765432101", false},
        {"alternatePhoneNumber", "+1 555 123 4567", false},
        {"alternatePhoneNumber", "98220abc12", false},
        {"email", "rajesh.sharma@example.com", true},
        {"email", "rajesh@", false},
        {"supportEmail", "", true},
        {"supportEmail", "help@", false},
        {"gstNumber", "", true},
        {"gstNumber", "27aabca1234f1z9", true},
        {"gstNumber", "27AABCA1234F1Z", false},
        {"panNumber", "abcde1234f", true},
        {"panNumber", "ABCDE12345", false},
        {"pincode", "", false},
        // Blanks between the digits are dropped; more digits or other signs are refused.
        {"pincode", "411030", true},
        {"pincode", " 411 030 ", true},
        {"pincode", "41103", true},
        {"pincode", "4110301", false},
        {"pincode", "41103a", false},
        {"pincode", "411-030", false},
        {"website", "", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProfileSectionForm::checkField(c.field, c.text).isEmpty(), c.passes)
            << c.field << " '" << c.text << "'";
    // The table sees only pass or fail; these two pin the wording the user reads.
    EXPECT_EQ(ProfileSectionForm::checkField("alternatePhoneNumber", "987654321"),
              "Alternate phone number must be exactly 10 digits");
    EXPECT_EQ(ProfileSectionForm::checkField("pincode", "4110301"),
              "Pincode must be digits only, 6 at most");
}

// check returns one message per failing field, so three empty fields give three entries and an
// empty map means the form may be sent.
TEST(PasswordChecks, TheThreeFieldsAreCheckedAsTyped)
{
    using Cubit = ProfileResetPasswordCubit;
    EXPECT_EQ(Cubit::check("", "", "").size(), 3);
    EXPECT_EQ(Cubit::check("old", "12345", "12345").value("new"), "Must be at least 6 characters");
    // Five digits and a blank make six characters and pass; trimming would leave five and refuse
    // them. Passwords are taken exactly as typed, which is also why the next check tells "Secret1"
    // from "secret1".
    EXPECT_TRUE(Cubit::check("old", "12345 ", "12345 ").isEmpty());
    EXPECT_EQ(Cubit::check("old", "Secret1", "secret1").value("confirm"),
              "both password should be same");
    EXPECT_TRUE(Cubit::check("old", "Secret1", "Secret1").isEmpty());
}
