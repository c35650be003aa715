/*
 * Checks that joinUrl appends a path to the whole base with a single slash between them, and that
 * pathSegment escapes an id.
 */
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
    // Standard URL resolution would drop "/api/v1" for a path with a leading slash; here it must
    // stay.
    for (const auto &c : cases)
        EXPECT_EQ(joinUrl(base, QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
            << c.path;
    EXPECT_EQ(joinUrl(QStringLiteral("http://h/api/v1"), QStringLiteral("/x")),
              QStringLiteral("http://h/api/v1/x"));
}

TEST(PathSegment, KeepsAnIdInsideItsSegment)
{
    // Left as they are, "/", "?" and "#" would end the segment.
    EXPECT_EQ(pathSegment(QStringLiteral("a/b?c#d")), QStringLiteral("a%2Fb%3Fc%23d"));
    EXPECT_EQ(pathSegment(QStringLiteral("दुकान 1")),
              QStringLiteral("%E0%A4%A6%E0%A5%81%E0%A4%95%E0%A4%BE%E0%A4%A8%201"));
}
