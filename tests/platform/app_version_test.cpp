/*
 * Checks that a product version is cut at its first plus sign into version and build, and that the
 * application reports its own version in the same two parts.
 */
#include "platform/app_info.h"

#include <gtest/gtest.h>

TEST(AppVersion, SplitsTheProductVersionAtThePlus)
{
    // In 2.1+build+7 the second plus stays in the build; without a plus the build is empty.
    const struct
    {
        const char *productVersion;
        AppVersion expected;
    } cases[] = {
        {"1.0.10+4", {.version = QStringLiteral("1.0.10"), .build = QStringLiteral("4")}},
        {"1.0.10", {.version = QStringLiteral("1.0.10"), .build = {}}},
        {"2.1+build+7", {.version = QStringLiteral("2.1"), .build = QStringLiteral("build+7")}},
        {"", {.version = {}, .build = {}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppVersion::parse(QString::fromUtf8(c.productVersion)), c.expected)
            << c.productVersion;
}

TEST(AppVersion, ComesFromTheApplicationObject)
{
    EXPECT_EQ(AppInfo::version(),
              (AppVersion{.version = QStringLiteral("1.0.10"), .build = QStringLiteral("4")}));
}
