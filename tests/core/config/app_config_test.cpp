/*
 * Checks how the app's configuration picks an environment by name, what this build is set to, and
 * how the environment variable replaces the development address.
 */
#include "core/config/app_config.h"

#include <gtest/gtest.h>

TEST(AppConfig, OnlyTheNameProductionInAnyCaseSelectsProduction)
{
    const struct
    {
        const char *name;
        EnvironmentType expected;
    } cases[] = {
        {"production", EnvironmentType::prod}, {"Production", EnvironmentType::prod},
        {"PRODUCTION", EnvironmentType::prod}, {"prod", EnvironmentType::dev},
        {"development", EnvironmentType::dev}, {"", EnvironmentType::dev},
        {" production", EnvironmentType::dev},
    };
    // An abbreviation or a leading space already falls back to development, so names are neither
    // shortened nor trimmed.
    for (const auto &c : cases)
        EXPECT_EQ(AppConfig::environmentFor(QString::fromUtf8(c.name)), c.expected) << c.name;
}

TEST(AppConfig, ThisBuildIsDevelopmentWithoutPinning)
{
    EXPECT_EQ(AppConfig::environment(), EnvironmentType::dev);
    EXPECT_FALSE(AppConfig::certificatePinningEnabled());
}

TEST(AppConfig, ProductionHasNoBaseAddress)
{
    EXPECT_EQ(AppConfig::baseUrlFor(EnvironmentType::prod), QString());
    EXPECT_TRUE(AppConfig::baseUrlFor(EnvironmentType::dev).endsWith(QStringLiteral("/api/v1/")));
}

TEST(AppConfig, RunTimeOverrideReplacesTheDevelopmentAddress)
{
    qputenv("QUILLO_API_BASE_URL", "http://127.0.0.1:4567/api/v1/");
    EXPECT_EQ(AppConfig::devBaseUrl(), QStringLiteral("http://127.0.0.1:4567/api/v1/"));
    // The origin keeps scheme, host and port but drops the path.
    EXPECT_EQ(AppConfig::mediaOrigin(), QStringLiteral("http://127.0.0.1:4567"));
    // The new value counts at once, so the first is not cached.
    qputenv("QUILLO_API_BASE_URL", "https://api.example.in/api/v1/");
    EXPECT_EQ(AppConfig::mediaOrigin(), QStringLiteral("https://api.example.in"));
    // The variable belongs to the whole process, so it must not outlast this test.
    qunsetenv("QUILLO_API_BASE_URL");
}
