#include "platform/http/url_join.h"

#include <gtest/gtest.h>

TEST(JoinUrl, KeepsTheBasePath)
{
    const QString base = QStringLiteral("http://127.0.0.1:4567/api/v1/");
    const struct
    {
        const char *path;
        const char *expected;
    } cases[] = {
        {"/auth/login", "http://127.0.0.1:4567/api/v1/auth/login"},
        {"auth/login", "http://127.0.0.1:4567/api/v1/auth/login"},
        {"//products?page=2", "http://127.0.0.1:4567/api/v1/products?page=2"},
        {"https://cdn.example.in/x.png", "https://cdn.example.in/x.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(joinUrl(base, QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
            << c.path;
    EXPECT_EQ(joinUrl(QStringLiteral("http://h/api/v1"), QStringLiteral("/x")),
              QStringLiteral("http://h/api/v1/x"));
}
