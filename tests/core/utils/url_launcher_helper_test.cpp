/*
 * Checks which links leave the program and how they are written, without opening a browser or mail
 * program. The fixture registers a recording handler with QDesktopServices for each scheme used
 * here, so a link that the helper lets through lands in a list. The tests then compare the list
 * with the helper's return value and the encoded address.
 */
#include "core/config/app_config.h"
#include "core/utils/url_launcher_helper.h"
#include "platform/http/url_join.h"

#include <QDesktopServices>
#include <QObject>
#include <gtest/gtest.h>

// Stands in for the desktop: takes every link of the schemes it is registered for.
class RecordingUrlHandler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name "open" given at registration, so it has to remain a
    // slot with a QUrl parameter.
    void open(const QUrl &url) { opened.append(url); }
};

class UrlLauncherHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *scheme : {"http", "https", "mailto", "file", "tel", "quillo"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_handler, "open");
    }
    // The registrations are global to the process and point to m_handler, so they are taken back
    // before the fixture destroys it.
    void TearDown() override
    {
        for (const char *scheme : {"http", "https", "mailto", "file", "tel", "quillo"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    RecordingUrlHandler m_handler;
};

TEST_F(UrlLauncherHelperTest, OpensWebAddressesOnly)
{
    const struct
    {
        const char *address;
        bool opens;
    } cases[] = {
        {"https://shop.example.in/help", true},
        {"http://shop.example.in", true},
        {"HTTPS://shop.example.in/", true},
        {"", false},
        {"shop.example.in", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"mailto:a@b.in", false},
        {"tel:+919876543210", false},
        {"quillo://open", false},
        {"https://shop example.in", false},
    };
    for (const auto &c : cases) {
        // The handler is shared by the rows; without clearing, the count would include earlier
        // links.
        m_handler.opened.clear();
        EXPECT_EQ(UrlLauncherHelper::openUrl(QString::fromUtf8(c.address)), c.opens) << c.address;
        // The return value alone is not enough: a refused address must not reach the desktop
        // either. The file, mailto, tel and quillo rows have handlers too, so a leak would be
        // recorded.
        EXPECT_EQ(m_handler.opened.size(), c.opens ? 1 : 0) << c.address;
    }
}

TEST_F(UrlLauncherHelperTest, EmailGoesToSupportWithTheSubjectEncodedAsAComponent)
{
    EXPECT_TRUE(UrlLauncherHelper::openEmail(QStringLiteral("Help & support? (order #12) ₹")));
    ASSERT_EQ(m_handler.opened.size(), 1);
    // Compared fully encoded, since a decoded form could hide a raw & or #, which would cut the
    // subject short. The rupee sign becomes its three UTF-8 bytes, %E2%82%B9.
    EXPECT_EQ(m_handler.opened.first().toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:") + AppConfig::supportEmail() +
                  QStringLiteral("?subject=Help%20%26%20support%3F%20(order%20%2312)%20%E2%82%B9"));
}

TEST_F(UrlLauncherHelperTest, ChatLinkCarriesTheTextOnlyWhenThereIsOne)
{
    const QString chat = joinUrl(AppConfig::chatBaseUrl(), AppConfig::supportPhone());
    EXPECT_TRUE(UrlLauncherHelper::openWhatsApp(QString()));
    EXPECT_TRUE(UrlLauncherHelper::openWhatsApp(QStringLiteral("Hi, I need help with bill 7/2")));
    ASSERT_EQ(m_handler.opened.size(), 2);
    // A null text leaves the plain chat address, with no empty text parameter.
    EXPECT_EQ(m_handler.opened.at(0).toString(QUrl::FullyEncoded), chat);
    EXPECT_EQ(m_handler.opened.at(1).toString(QUrl::FullyEncoded),
              chat + QStringLiteral("?text=Hi%2C%20I%20need%20help%20with%20bill%207%2F2"));
}

TEST(UrlLauncherHelper, ComponentEncodingLeavesTheUnreservedMarks)
{
    EXPECT_EQ(UrlLauncherHelper::encodeUriComponent(QStringLiteral("a-z_.!~*'() =&?/#+")),
              QStringLiteral("a-z_.!~*'()%20%3D%26%3F%2F%23%2B"));
}

#include "url_launcher_helper_test.moc"
