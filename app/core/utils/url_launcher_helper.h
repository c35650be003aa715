#pragma once

#include <QString>
#include <QUrl>

// Opens web, mail and chat links in the user's own applications. Each open answers whether the
// platform opened the link.
namespace UrlLauncherHelper {
// Opens an http or https address. Any other text (no scheme, file:, custom schemes) is refused
// with false: the addresses come from the service and must never open a local file or program.
bool openUrl(const QString &address);
// Opens a mail to the support mailbox with the subject.
bool openEmail(const QString &subject);
// Opens the click-to-chat link of the support phone, with the text when it is not empty.
bool openWhatsApp(const QString &text);

// The links that openEmail and openWhatsApp open.
QUrl supportEmailUrl(const QString &subject);
QUrl supportChatUrl(const QString &text);
// The text percent-encoded as a URI component (everything but A-Z a-z 0-9 - _ . ! ~ * ' ( )).
QString encodeUriComponent(const QString &text);
} // namespace UrlLauncherHelper
