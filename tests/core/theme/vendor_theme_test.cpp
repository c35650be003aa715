/*
 * Checks how the text stored under "vendorColorTheme" becomes a colour: a decimal number that fits
 * in 32 bits is taken as ARGB, and the other texts tried give kDefaultVendorColor. Each value runs
 * as its own case on a freshly loaded SharedPref with no file behind it, so no case sees the
 * setting of another.
 */
#include "core/storage/shared_pref.h"
#include "core/theme/vendor_theme.h"
#include "platform/app_paths.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct VendorColorCase
{
    const char *stored;
    quint32 expected;
};

// Test listings name the case by this instead of its bytes.
void PrintTo(const VendorColorCase &c, std::ostream *os)
{
    *os << '"' << c.stored << '"';
}

class VendorThemeTest : public ::testing::TestWithParam<VendorColorCase>
{
protected:
    void SetUp() override
    {
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
    }
    void TearDown() override { SharedPref::resetForTesting(); }
};

TEST_P(VendorThemeTest, ReadsTheStoredColourOrFallsBackToTheDefault)
{
    // Waits for the store to finish, so that the read below sees this case's text.
    QCoro::waitFor(SharedPref::setString(QStringLiteral("vendorColorTheme"),
                                         QString::fromUtf8(GetParam().stored)));
    EXPECT_EQ(vendorThemeColor(), GetParam().expected);
    // Nothing is expected of the result; the call only has to get through with each stored value,
    // malformed ones included.
    initVendorTheme();
}

// 4294197086 is 0xFFF43F5E in decimal. Spaces around the number are accepted, but a sign, a
// fraction, hex text or a value above 4294967295 is not.
INSTANTIATE_TEST_SUITE_P(StoredValues, VendorThemeTest,
                         ::testing::Values(VendorColorCase{"4294197086", 0xFFF43F5EU},
                                           VendorColorCase{"4278190335", 0xFF0000FFU},
                                           VendorColorCase{" 4278190335 ", 0xFF0000FFU},
                                           VendorColorCase{"", kDefaultVendorColor},
                                           VendorColorCase{"#FF0000FF", kDefaultVendorColor},
                                           VendorColorCase{"rose", kDefaultVendorColor},
                                           VendorColorCase{"-5", kDefaultVendorColor},
                                           VendorColorCase{"99999999999", kDefaultVendorColor},
                                           VendorColorCase{"12.5", kDefaultVendorColor}));

TEST(VendorThemeDefaultTest, AnAbsentSettingGivesTheDefaultColour)
{
    // Repeats the fixture's steps by hand, since a plain TEST has no SetUp(). The key is never
    // written here, which differs from the stored empty text above.
    SharedPref::resetForTesting();
    QFile::remove(AppPaths::preferencesFile());
    QCoro::waitFor(SharedPref::load());
    EXPECT_EQ(vendorThemeColor(), kDefaultVendorColor);
    SharedPref::resetForTesting();
}

} // namespace
