/*
 * Turns each sellers operation into an HttpRequest and hands it to sendApiCallOnPath, whose
 * ApiResponse is returned unchanged. The four calls take their path from sellersPath, where an
 * empty result marks a missing id, and pass along the same text for that case. Strings and bodies
 * come in by value, so the coroutine frame owns them while it is suspended.
 */
#include "features/sellers/data/datasources/sellers_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "platform/http/http_client.h"
#include "platform/http/url_join.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
QString sellersNoIdMessage()
{
    return QStringLiteral("No shop or seller id given");
}
} // namespace

SellersRemoteDataSource::SellersRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QString SellersRemoteDataSource::sellersPath(const QString &shopId,
                                             const std::optional<QString> &sellerId)
{
    // An absent seller id asks for the shop's whole collection, while a present but empty one is
    // an error; without this test it would give "/sellers/s1/". With "s1" and "u7" the result is
    // "/sellers/s1/u7".
    if (shopId.isEmpty() || (sellerId && sellerId->isEmpty()))
        return {};
    QString path = QStringLiteral("/sellers/") + pathSegment(shopId);
    if (sellerId)
        path += u'/' + pathSegment(*sellerId);
    return path;
}

QCoro::Task<ApiResponse<QJsonObject>>
SellersRemoteDataSource::getSellers(std::optional<QString> page, QString search, QString shopId)
{
    HttpRequest request;
    request.path = sellersPath(shopId);
    const QString trimmed = search.trimmed();
    // The text is encoded before it enters the query so that its own separators stay data: "a&b"
    // goes in as "a%26b" and can't start another parameter.
    if (!trimmed.isEmpty())
        request.query.addQueryItem(QStringLiteral("search"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
    if (page) {
        // toInt reports through the flag whether the text was a number: "3" is sent as 3, "abc" as
        // 1.
        bool number = false;
        const int value = page->toInt(&number);
        request.query.addQueryItem(QStringLiteral("page"), QString::number(number ? value : 1));
    }
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(pageLimit));
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request),
                                                      sellersNoIdMessage());
}

QCoro::Task<ApiResponse<QJsonObject>> SellersRemoteDataSource::addSeller(OrderedJson body,
                                                                         QString shopId)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = sellersPath(shopId);
    request.body = std::move(body);
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request),
                                                      sellersNoIdMessage());
}

QCoro::Task<ApiResponse<QJsonObject>>
SellersRemoteDataSource::updateSeller(QString sellerId, OrderedJson body, QString shopId)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("PATCH");
    request.path = sellersPath(shopId, sellerId);
    request.body = std::move(body);
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request),
                                                      sellersNoIdMessage());
}

QCoro::Task<ApiResponse<QJsonValue>> SellersRemoteDataSource::deleteSeller(QString sellerId,
                                                                           QString shopId)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("DELETE");
    request.path = sellersPath(shopId, sellerId);
    co_return co_await sendApiCallOnPath<QJsonValue>(m_api, std::move(request),
                                                     sellersNoIdMessage());
}
