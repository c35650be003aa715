/*
 * Builds the requests of shop-bound features and the failures they share. A caller asks activeShop
 * first, answers with noShopSelected when there is none, and otherwise passes the id to request,
 * which puts it in the query.
 */
#include "core/network/shop_scoped_calls.h"

#include "core/localization/app_localizations.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/json_reader.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShopScopedCalls, "customers.repository")

namespace ShopScopedCalls {

HttpRequest request(const char *method, QString path, qint64 shopId, HttpBody body)
{
    HttpRequest call;
    call.method = QByteArray(method);
    call.path = std::move(path);
    call.body = std::move(body);
    call.query.addQueryItem(QStringLiteral("shopId"), QString::number(shopId));
    return call;
}

void addSearch(HttpRequest &request, const QString &search)
{
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty()) {
        // QUrlQuery would leave a "+" as it is, so the text is encoded beforehand: "a+b" is added
        // as "a%2Bb".
        request.query.addQueryItem(QStringLiteral("search"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
    }
}

std::optional<qint64> activeShop(const AuthLocalProvider *session)
{
    if (!session)
        return std::nullopt;
    const std::optional<qint64> shopId = Json::parseInteger(session->activeShopId());
    // Zero and negative ids count as no shop, so they do not reach a request.
    return shopId && *shopId > 0 ? shopId : std::nullopt;
}

Failure noShopSelected()
{
    return Failure::server(AppLocalizations::tr(QStringLiteral("error_no_shop")));
}

Failure unreadableAnswer(const std::exception &error)
{
    qCWarning(lcShopScopedCalls).noquote()
        << "[Customers] unreadable answer:" << QString::fromUtf8(error.what());
    return Failure::server(AppLocalizations::tr(QStringLiteral("error_server")));
}

} // namespace ShopScopedCalls
