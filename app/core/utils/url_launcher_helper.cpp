/*
 * Builds links and hands them to the desktop, answering false when a link is not valid or the
 * desktop did not open it. Chat links pass through the scheme and host check of openUrl; mail
 * links cannot, since that check refuses mailto, so openEmail tests validity itself.
 */
#include "core/utils/url_launcher_helper.h"

#include "core/config/app_config.h"
#include "platform/http/url_join.h"

#include <QDesktopServices>

namespace UrlLauncherHelper {
bool openUrl(const QString &address)
{
    // Strict parsing turns malformed text into an invalid URL instead of repairing it.
    const QUrl url(address, QUrl::StrictMode);
    const bool web = url.scheme() == u"http" || url.scheme() == u"https";
    if (!url.isValid() || !web || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool openEmail(const QString &subject)
{
    const QUrl url = supportEmailUrl(subject);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool openWhatsApp(const QString &text)
{
    return openUrl(supportChatUrl(text).toString(QUrl::FullyEncoded));
}

QUrl supportEmailUrl(const QString &subject)
{
    return QUrl(QStringLiteral("mailto:") + AppConfig::supportEmail() +
                    QStringLiteral("?subject=") + encodeUriComponent(subject),
                QUrl::StrictMode);
}

QUrl supportChatUrl(const QString &text)
{
    QString address = joinUrl(AppConfig::chatBaseUrl(), AppConfig::supportPhone());
    const QString encoded = encodeUriComponent(text);
    if (!encoded.isEmpty())
        address += QStringLiteral("?text=") + encoded;
    return QUrl(address, QUrl::StrictMode);
}

QString encodeUriComponent(const QString &text)
{
    // Spaces and separators are escaped so that text cannot end its own query value: "a b&c"
    // becomes "a%20b%26c".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}
} // namespace UrlLauncherHelper
