/*
 * Checks how a stored media path becomes a full address: scheme, host and port come from
 * QUILLO_API_BASE_URL, its API path is dropped, and the file is placed under /uploads/. The
 * variable belongs to the whole process, so the fixture saves and restores it around each test.
 */
#include "core/utils/media_url_utils.h"

#include <gtest/gtest.h>

// Points the client at a development address with a port for the test's lifetime.
class MediaUrlUtilsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = qgetenv("QUILLO_API_BASE_URL");
        qputenv("QUILLO_API_BASE_URL", "http://127.0.0.1:4567/api/v1/");
    }
    void TearDown() override
    {
        // An unset variable reads as empty, so it is unset again instead of being left behind as
        // an empty one.
        if (m_previous.isEmpty())
            qunsetenv("QUILLO_API_BASE_URL");
        else
            qputenv("QUILLO_API_BASE_URL", m_previous);
    }

private:
    QByteArray m_previous;
};

TEST_F(MediaUrlUtilsTest, PathsResolveUnderUploadsAtTheMediaOrigin)
{
    // Leading slashes are dropped, and "uploads/" is added only when the path doesn't begin with
    // it, slash included: "uploadsa.png" is an ordinary name and still gets the prefix. Full http
    // and https addresses pass unchanged.
    const struct
    {
        const char *path;
        const char *expected;
    } cases[] = {
        {"", ""},
        {"a.png", "http://127.0.0.1:4567/uploads/a.png"},
        {"uploads/a.png", "http://127.0.0.1:4567/uploads/a.png"},
        {"/uploads/a.png", "http://127.0.0.1:4567/uploads/a.png"},
        {"//a.png", "http://127.0.0.1:4567/uploads/a.png"},
        {"///uploads/p/a.png", "http://127.0.0.1:4567/uploads/p/a.png"},
        {"/products/a.png", "http://127.0.0.1:4567/uploads/products/a.png"},
        {"uploadsa.png", "http://127.0.0.1:4567/uploads/uploadsa.png"},
        {"/uploadsa.png", "http://127.0.0.1:4567/uploads/uploadsa.png"},
        {"http://cdn.example.in/a.png", "http://cdn.example.in/a.png"},
        {"https://cdn.example.in/a.png", "https://cdn.example.in/a.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MediaUrlUtils::resolveMediaUrl(QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.expected))
            << c.path;
    EXPECT_EQ(MediaUrlUtils::resolveMediaUrl(QString()), QString());
}

TEST_F(MediaUrlUtilsTest, OriginLeavesOutAnAbsentPort)
{
    // Overrides the address from SetUp(); m_previous is untouched, so TearDown() still restores
    // the value from before the test.
    qputenv("QUILLO_API_BASE_URL", "https://api.example.in/api/v1/");
    EXPECT_EQ(MediaUrlUtils::resolveMediaUrl(QStringLiteral("/uploads/a.png")),
              QStringLiteral("https://api.example.in/uploads/a.png"));
}
