/*
 * Sends one crash report as a JSON POST and sorts the result into the three outcomes that tell the
 * caller to drop it, keep it or stop. The constructor builds one client with the time-outs and the
 * optional peer check, and each upload reuses it. Exceptions thrown while sending end here as an
 * outcome and do not reach the caller.
 */
#include "core/crash_reporting/crash_report_uploader.h"

#include "platform/http/http_client.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCrashUpload, "app.crash.upload")

CrashReportUploader::CrashReportUploader(QString baseUrl, HttpClient::TlsPeerCheck tlsPeerCheck)
{
    HttpClientOptions options;
    options.baseUrl = std::move(baseUrl);
    options.connectTimeout = timeout;
    options.receiveTimeout = timeout;
    options.defaultHeaders.set(QByteArrayLiteral("Content-Type"),
                               QByteArrayLiteral("application/json"));
    m_client = HttpClient::create(std::move(options));
    if (tlsPeerCheck)
        m_client->setTlsPeerCheck(std::move(tlsPeerCheck));
}

QCoro::Task<CrashUploadOutcome> CrashReportUploader::upload(CrashReport report, QString accessToken)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = path();
    request.body = RawBody{report.toJson(), QByteArrayLiteral("application/json")};
    if (!accessToken.isEmpty())
        request.headers.set(QByteArrayLiteral("Authorization"),
                            QStringLiteral("Bearer ") + accessToken);
    // The coroutine holds its own pointer, so the client outlives the co_await even if this
    // uploader is destroyed meanwhile.
    const std::shared_ptr<HttpClient> client = m_client;
    // Paths that set nothing else, such as a 404 response or an unknown exception, end as refused.
    CrashUploadOutcome outcome = CrashUploadOutcome::refused;
    try {
        const HttpResponse response = co_await client->send(request);
        if (response.statusCode == 200 || response.statusCode == 201)
            outcome = CrashUploadOutcome::accepted;
    } catch (const HttpError &error) {
        if (error.isConnectionFailure() || error.type == HttpErrorType::receiveTimeout)
            outcome = CrashUploadOutcome::unreachable;
    } catch (...) {
    }
    qCDebug(lcCrashUpload).noquote()
        << "[CrashReporting]"
        << (outcome == CrashUploadOutcome::accepted ? "Report accepted" : "Report kept for later");
    co_return outcome;
}
