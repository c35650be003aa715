/*
 * Builds a redacted breadcrumb for each finished call and hands it to the store. onRequest() puts
 * masked headers and a summarised body into the request's extras; these travel with the request,
 * and record() reads them back when onResponse() or onError() runs. The helpers turn a body or an
 * answer into summary text, or into nothing when there is none. The call itself passes on with
 * only its extras changed.
 */
#include "core/network/interceptors/crash_breadcrumb_interceptor.h"

#include "core/crash_reporting/log_redactor.h"
#include "core/monitoring/last_api_breadcrumb_store.h"
#include "core/network/request_extras.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
std::optional<QString> breadcrumbEncodedBody(const HttpRequest &request)
{
    // The form's contents are not read; a fixed label stands in for them.
    if (request.hasMultipartBody())
        return LogRedactor::summarizeBody(QStringLiteral("[multipart form]"), false);
    // No text means no body entry: onRequest() stores an invalid QVariant, which record() then
    // skips.
    const std::optional<QString> text = request.bodyText();
    if (!text)
        return std::nullopt;
    return LogRedactor::summarizeBody(*text, true);
}

std::optional<QString> breadcrumbEncodedAnswer(const QJsonValue &data)
{
    if (data.isUndefined() || data.isNull())
        return std::nullopt;
    return LogRedactor::summarizeBody(data, true);
}
} // namespace

CrashBreadcrumbInterceptor::CrashBreadcrumbInterceptor(
    std::shared_ptr<LastApiBreadcrumbStore> store)
    : m_store(std::move(store))
{
}

QCoro::Task<RequestVerdict> CrashBreadcrumbInterceptor::onRequest(HttpRequest request)
{
    QMap<QString, QString> headers;
    // The map holds one value per name, so a request header that appears twice keeps its last
    // value.
    for (const auto &header : request.headers.entries())
        headers.insert(QString::fromUtf8(header.first), QString::fromUtf8(header.second));
    QVariantMap redacted;
    const QMap<QString, QString> masked = LogRedactor::redactHeaders(headers);
    for (auto it = masked.begin(); it != masked.end(); ++it)
        redacted.insert(it.key(), it.value());
    request.extras.insert(RequestExtras::crashRequestHeaders, redacted);
    const std::optional<QString> body = breadcrumbEncodedBody(request);
    request.extras.insert(RequestExtras::crashRequestBody, body ? QVariant(*body) : QVariant());
    co_return RequestVerdict(std::move(request));
}

QCoro::Task<ResponseVerdict> CrashBreadcrumbInterceptor::onResponse(HttpResponse response)
{
    record(response.request, &response);
    co_return ResponseVerdict(std::move(response));
}

QCoro::Task<ErrorVerdict> CrashBreadcrumbInterceptor::onError(HttpError error)
{
    // The pointer refers into error and is used only during this call, before error is moved on.
    record(error.request, error.response ? &*error.response : nullptr);
    co_return ErrorVerdict(std::move(error));
}

void CrashBreadcrumbInterceptor::record(const HttpRequest &request, const HttpResponse *response)
{
    if (!m_store)
        return;
    ApiBreadcrumb breadcrumb;
    breadcrumb.method = QString::fromLatin1(request.method);
    breadcrumb.url = request.url().toString();
    const QVariant requestHeaders = request.extras.value(RequestExtras::crashRequestHeaders);
    if (requestHeaders.isValid())
        breadcrumb.requestHeaders =
            QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(requestHeaders.toMap()))
                                  .toJson(QJsonDocument::Compact));
    const QVariant requestBody = request.extras.value(RequestExtras::crashRequestBody);
    if (requestBody.isValid() && !requestBody.isNull())
        breadcrumb.requestBody = requestBody.toString();
    if (response) {
        breadcrumb.statusCode = response->statusCode;
        // Response headers can repeat, as Set-Cookie does, so values are collected per name: two
        // such lines give one entry with two values.
        QMap<QString, QStringList> grouped;
        for (const auto &header : response->headers.entries())
            grouped[QString::fromUtf8(header.first)].append(QString::fromUtf8(header.second));
        // Only the names go to the redactor, with empty values, so its result tells which names to
        // mask.
        QMap<QString, QString> flat;
        for (auto it = grouped.begin(); it != grouped.end(); ++it)
            flat.insert(it.key(), QString());
        const QMap<QString, QString> masked = LogRedactor::redactHeaders(flat);
        QJsonObject headers;
        for (auto it = grouped.begin(); it != grouped.end(); ++it) {
            // A masked name gets the mask as plain text in place of all its values; other names
            // get a JSON array, even for a single value.
            if (masked.value(it.key()) == u"***")
                headers.insert(it.key(), QStringLiteral("***"));
            else
                headers.insert(it.key(), QJsonArray::fromStringList(it.value()));
        }
        breadcrumb.responseHeaders =
            QString::fromUtf8(QJsonDocument(headers).toJson(QJsonDocument::Compact));
        breadcrumb.responseBody = breadcrumbEncodedAnswer(response->data);
    }
    m_store->record(breadcrumb);
}
