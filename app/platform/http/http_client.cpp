/*
 * Runs HTTP calls as coroutines: each verb builds a request and hands it to send(), which adds the
 * client's base URL and default headers and passes it to runChain(). There the request
 * interceptors, the transfer in transmit() and the response interceptors follow one another, and
 * each stage can end the call in failure. Such failures meet in runErrorChain(), where an
 * interceptor may still turn one into a response; otherwise the caller gets an HttpError
 * exception. Two timers and an optional certificate check can stop a transfer, and a shared abort
 * reason tells transmit() which error to report.
 */
#include "platform/http/http_client.h"

#include <QCoro/QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcHttpClient, "quillo.http")

namespace {

// An answer body as the program reads it: JSON parsed, other text as text, nothing as undefined.
QJsonValue httpParseBody(const QByteArray &body, const QByteArray &contentType)
{
    if (body.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    if (contentType.toLower().contains("json")) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (error.error == QJsonParseError::NoError) {
            if (document.isObject())
                return document.object();
            if (document.isArray())
                return document.array();
        }
        // A scalar at the top level.
        const QJsonDocument wrapped =
            QJsonDocument::fromJson(QByteArrayLiteral("[") + body + QByteArrayLiteral("]"), &error);
        // The body 42 is parsed as [42] and gives the number 42. The size test turns away a body
        // such as 1,2, which is valid only because of the added brackets.
        if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1)
            return wrapped.array().at(0);
    }
    // A body that claims to be JSON but does not parse also ends here, as text and without an
    // error.
    return QString::fromUtf8(body);
}

// Asked only for replies that carry no HTTP status, so an answer such as 404 is not sorted here.
HttpErrorType httpErrorTypeOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpErrorType::connectionError;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorType::badCertificate;
    // The timers and the certificate check also cancel the reply, but transmit() reports those by
    // its abort reason before it asks here.
    case QNetworkReply::OperationCanceledError:
        return HttpErrorType::cancel;
    default:
        return HttpErrorType::unknown;
    }
}

// What ended a call besides the network itself.
enum class HttpAbortReason { none, connectTimeout, idleTimeout, certificateRefused };

} // namespace

// send() calls shared_from_this(), which throws unless a shared_ptr already owns the client.
std::shared_ptr<HttpClient> HttpClient::create(HttpClientOptions options)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(options)));
}

// The network manager belongs to the thread that constructs the client, and Qt expects requests to
// be started from that thread.
HttpClient::HttpClient(HttpClientOptions options)
    : m_options(std::move(options))
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
}

HttpClient::~HttpClient() = default;

// The order of adding is the order of asking, for requests, responses and errors alike. Calls walk
// a copy of the list, so adding one does not disturb a loop that is suspended.
void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    m_interceptors.push_back(std::move(interceptor));
}

// The check is looked up at the moment of judging, so a change also reaches transfers under way.
// With none set, Qt's own verdict on the certificate stands.
void HttpClient::setTlsPeerCheck(TlsPeerCheck check)
{
    m_tlsPeerCheck = std::move(check);
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // The call keeps its client alive, also when the owner replaces it meanwhile.
    const std::shared_ptr<HttpClient> self = shared_from_this();
    // The client's base URL replaces any that the request carried, whereas a default header gives
    // way to one of the same name set by the caller.
    request.baseUrl = m_options.baseUrl;
    for (const auto &header : m_options.defaultHeaders.entries()) {
        if (!request.headers.contains(header.first))
            request.headers.set(header.first, header.second);
    }
    HttpResponse response = co_await self->runChain(std::move(request));
    co_return response;
}

// The arguments are copied into the request before send() starts, so the references need not
// outlive this call, even though the task runs on.
QCoro::Task<HttpResponse> HttpClient::get(const QString &path, const QUrlQuery &query,
                                          const QVariantMap &extras)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    request.path = path;
    request.query = query;
    request.extras = extras;
    return send(std::move(request));
}

// The body is moved along, not copied. put(), patch() and del() work the same way and differ only
// in the method name.
QCoro::Task<HttpResponse> HttpClient::post(const QString &path, HttpBody body,
                                           const QUrlQuery &query, const QVariantMap &extras)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = path;
    request.body = std::move(body);
    request.query = query;
    request.extras = extras;
    return send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::put(const QString &path, HttpBody body,
                                          const QUrlQuery &query, const QVariantMap &extras)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("PUT");
    request.path = path;
    request.body = std::move(body);
    request.query = query;
    request.extras = extras;
    return send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::patch(const QString &path, HttpBody body,
                                            const QUrlQuery &query, const QVariantMap &extras)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("PATCH");
    request.path = path;
    request.body = std::move(body);
    request.query = query;
    request.extras = extras;
    return send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::del(const QString &path, HttpBody body,
                                          const QUrlQuery &query, const QVariantMap &extras)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("DELETE");
    request.path = path;
    request.body = std::move(body);
    request.query = query;
    request.extras = extras;
    return send(std::move(request));
}

// Passes the request through the interceptors, the network and the interceptors again. After a
// failure the remaining stages are skipped and the error pass decides the outcome.
QCoro::Task<HttpResponse> HttpClient::runChain(HttpRequest request)
{
    // Copies: the chain must not change while a call passes it.
    const auto interceptors = m_interceptors;
    // C++ does not allow co_await inside a catch block, so a failure is stored here and the error
    // pass runs after the handlers have ended.
    std::optional<HttpError> failure;

    for (const auto &interceptor : interceptors) {
        std::optional<RequestVerdict> verdict;
        try {
            verdict = co_await interceptor->onRequest(request);
        } catch (const HttpError &error) {
            // An HttpError thrown by an interceptor counts the same as one it returns as its
            // verdict.
            failure = error;
        } catch (const std::exception &error) {
            failure = HttpError(HttpErrorType::unknown, request, QString::fromUtf8(error.what()),
                                QString::fromUtf8(error.what()));
        }
        if (failure)
            break;
        // A response given at this point answers the call at once: nothing is sent, and the
        // response interceptors are not asked.
        if (auto *resolved = std::get_if<HttpResponse>(&*verdict)) {
            HttpResponse response = std::move(*resolved);
            co_return response;
        }
        if (auto *rejected = std::get_if<HttpError>(&*verdict)) {
            failure = std::move(*rejected);
            break;
        }
        // The next interceptor, and in the end the network, sees the request as this one changed
        // it.
        request = std::get<HttpRequest>(std::move(*verdict));
    }

    std::optional<HttpResponse> response;
    if (!failure) {
        try {
            // A bad status also arrives as an HttpError, so the response interceptors below see
            // only answers with a success status.
            response = co_await transmit(request);
        } catch (const HttpError &error) {
            failure = error;
        }
    }

    if (!failure) {
        for (const auto &interceptor : interceptors) {
            std::optional<ResponseVerdict> verdict;
            try {
                verdict = co_await interceptor->onResponse(*response);
            } catch (const HttpError &error) {
                failure = error;
            } catch (const std::exception &error) {
                // The response goes into the error as well, so that an error handler can still
                // read what the server sent.
                failure =
                    HttpError(HttpErrorType::unknown, request, QString::fromUtf8(error.what()),
                              QString::fromUtf8(error.what()), response);
            }
            if (failure)
                break;
            if (auto *rejected = std::get_if<HttpError>(&*verdict)) {
                failure = std::move(*rejected);
                break;
            }
            response = std::get<HttpResponse>(std::move(*verdict));
        }
    }

    if (!failure) {
        HttpResponse answer = std::move(*response);
        co_return answer;
    }
    // The error pass starts at the first interceptor even when, say, the second of three rejected
    // the request and the third never saw it.
    HttpResponse resolved = co_await runErrorChain(std::move(*failure));
    co_return resolved;
}

// Offers the error to the interceptors in turn. The first response ends the pass as a success; if
// none comes, the last form of the error is thrown to the caller.
QCoro::Task<HttpResponse> HttpClient::runErrorChain(HttpError error)
{
    const auto interceptors = m_interceptors;
    for (const auto &interceptor : interceptors) {
        std::optional<ErrorVerdict> verdict;
        try {
            verdict = co_await interceptor->onError(error);
        } catch (const HttpError &thrown) {
            // A thrown HttpError replaces the current error, just like a returned one; other
            // exceptions are only logged below.
            verdict = ErrorVerdict(thrown);
        } catch (const std::exception &thrown) {
            // A failing handler does not hide the call's own error.
            qCWarning(lcHttpClient).noquote()
                << "[HttpClient] An error handler failed:" << QString::fromUtf8(thrown.what());
            continue;
        }
        if (auto *resolved = std::get_if<HttpResponse>(&*verdict)) {
            HttpResponse response = std::move(*resolved);
            co_return response;
        }
        error = std::get<HttpError>(std::move(*verdict));
    }
    throw error;
}

// Starts the transfer for the kind of body the request holds. It throws before anything is sent if
// the body cannot be encoded, and the caller owns the returned reply.
QNetworkReply *HttpClient::startReply(const HttpRequest &request)
{
    QNetworkRequest networkRequest(request.url());
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::AlwaysNetwork);
    const bool multipart = request.hasMultipartBody();
    for (const auto &header : request.headers.entries()) {
        // A form sets its own content type with the boundary.
        if (multipart && header.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue;
        networkRequest.setRawHeader(header.first, header.second);
    }

    if (const auto *json = std::get_if<OrderedJson>(&request.body)) {
        // JSON has no infinite or NaN numbers: a body holding one is never sent (as null or
        // otherwise); the call fails before it leaves.
        if (!json->isFinite())
            throw std::invalid_argument("The request body holds a number that is not finite");
        // For JSON a content type set by the caller wins; for a raw body the type stored with the
        // bytes replaces the header.
        if (!request.headers.contains("Content-Type"))
            networkRequest.setRawHeader("Content-Type", "application/json");
        return m_manager->sendCustomRequest(networkRequest, request.method, json->toJson());
    }
    if (const auto *raw = std::get_if<RawBody>(&request.body)) {
        if (!raw->contentType.isEmpty())
            networkRequest.setRawHeader("Content-Type", raw->contentType);
        return m_manager->sendCustomRequest(networkRequest, request.method, raw->bytes);
    }
    if (const auto *form = std::get_if<MultipartForm>(&request.body)) {
        QHttpMultiPart *multiPart = form->build(nullptr);
        QNetworkReply *reply =
            m_manager->sendCustomRequest(networkRequest, request.method, multiPart);
        // Qt reads the form while it is sending, so the form must live as long as the reply. As
        // its child it is deleted together with it.
        multiPart->setParent(reply);
        return reply;
    }
    return m_manager->sendCustomRequest(networkRequest, request.method);
}

// Sends one request and waits for the reply to finish. The handlers below capture locals by
// reference, which works because the coroutine keeps them alive while it is suspended.
QCoro::Task<HttpResponse> HttpClient::transmit(HttpRequest request)
{
    QNetworkReply *reply = nullptr;
    try {
        reply = startReply(request);
    } catch (const std::exception &error) {
        throw HttpError(HttpErrorType::unknown, request, QString::fromUtf8(error.what()),
                        QString::fromUtf8(error.what()));
    }
    // deleteLater() rather than delete, because this can run inside one of the reply's own
    // signals. The timers are declared later and so are destroyed first, which cuts the
    // connections that use them as context.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> replyOwner(
        reply, [](QNetworkReply *r) { r->deleteLater(); });

    // A timeout set on the request takes precedence over the client's option.
    const auto connectTimeout = request.connectTimeout.value_or(m_options.connectTimeout);
    const auto receiveTimeout = request.receiveTimeout.value_or(m_options.receiveTimeout);

    // The connect timer runs until the request is on its way; from then on the idle timer
    // allows at most receiveTimeout between two signs of progress.
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QTimer idleTimer;
    idleTimer.setSingleShot(true);
    HttpAbortReason abortReason = HttpAbortReason::none;
    bool uploadUnfinished = false;

    // start() restarts a running timer: with a limit of 15,000 ms, data arriving every 10,000 ms
    // keeps a long download going, however long it takes in total.
    const auto progressed = [&] {
        connectTimer.stop();
        idleTimer.start(receiveTimeout);
    };
    QObject::connect(&connectTimer, &QTimer::timeout, &connectTimer, [&] {
        // Set before abort(), which finishes the reply with a plain cancel error that does not
        // tell the reasons apart.
        abortReason = HttpAbortReason::connectTimeout;
        reply->abort();
    });
    QObject::connect(&idleTimer, &QTimer::timeout, &idleTimer, [&] {
        abortReason = HttpAbortReason::idleTimeout;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &idleTimer, progressed);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &idleTimer, progressed);
    QObject::connect(reply, &QNetworkReply::readyRead, &idleTimer, progressed);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &idleTimer,
                     [&](qint64 sent, qint64 total) {
                         // With 300 of 1,000 bytes sent, a stall counts as a send timeout; at
                         // 1,000 of 1,000 it counts as a receive timeout. An empty body or an
                         // unknown total leaves the flag false.
                         uploadUnfinished = total > 0 && sent < total;
                         // A report of 0 bytes does not show that the request is on its way, so
                         // the connect timer keeps running.
                         if (sent > 0)
                             progressed();
                     });

    // TLS: every connection is judged, the ones Qt accepted as well as the ones it rejected.
    bool platformRejected = false;
    // Gives the check the host, the peer's certificates and Qt's own verdict. Without a check it
    // answers true, so callers that could override Qt must test for the check themselves.
    const auto judgePeer = [&](bool platformAccepted) {
        if (!m_tlsPeerCheck)
            return true;
        const QSslConfiguration tls = reply->sslConfiguration();
        QList<QSslCertificate> chain = tls.peerCertificateChain();
        // If Qt offers no chain but does know the peer's certificate, the check still gets that
        // one to judge.
        if (chain.isEmpty() && !tls.peerCertificate().isNull())
            chain.append(tls.peerCertificate());
        return m_tlsPeerCheck(reply->url().host(), chain, platformAccepted);
    };
    QObject::connect(reply, &QNetworkReply::sslErrors, &connectTimer,
                     [&](const QList<QSslError> &errors) {
                         platformRejected = true;
                         // Testing for the check first matters: without one judgePeer() answers
                         // true, and Qt's certificate errors would be ignored for any server.
                         if (m_tlsPeerCheck && judgePeer(false)) {
                             reply->ignoreSslErrors(errors);
                             return;
                         }
                         // No abort() is needed here, because Qt ends the handshake itself when
                         // the errors are not ignored.
                         if (m_tlsPeerCheck)
                             abortReason = HttpAbortReason::certificateRefused;
                     });
    // Comes after the handshake, also when sslErrors was overruled; platformRejected then still
    // tells the check that Qt had objected.
    QObject::connect(reply, &QNetworkReply::encrypted, &connectTimer, [&] {
        if (m_tlsPeerCheck && !judgePeer(!platformRejected)) {
            abortReason = HttpAbortReason::certificateRefused;
            reply->abort();
        }
    });

    connectTimer.start(connectTimeout);
    // Resumes when the reply finishes, whether well or badly; a failure is not thrown here, so the
    // code below has to look for it.
    co_await reply;
    connectTimer.stop();
    idleTimer.stop();
    // A reused TLS connection may not announce itself again: judge the answer's peer too.
    if (abortReason == HttpAbortReason::none && m_tlsPeerCheck &&
        reply->url().scheme() == u"https" &&
        !reply->sslConfiguration().peerCertificate().isNull() && !judgePeer(!platformRejected)) {
        // The reply has finished, so there is nothing left to abort; the reason alone makes the
        // switch below discard the answer.
        abortReason = HttpAbortReason::certificateRefused;
    }

    // The abort reason is looked at before the reply's own error, which would report these cases
    // merely as cancelled.
    switch (abortReason) {
    case HttpAbortReason::connectTimeout:
        throw HttpError(
            HttpErrorType::connectionTimeout, request,
            QStringLiteral("The connection took longer than %1 ms.").arg(connectTimeout.count()),
            reply->errorString());
    case HttpAbortReason::idleTimeout:
        throw HttpError(
            uploadUnfinished ? HttpErrorType::sendTimeout : HttpErrorType::receiveTimeout, request,
            QStringLiteral("No progress for more than %1 ms.").arg(receiveTimeout.count()),
            reply->errorString());
    case HttpAbortReason::certificateRefused:
        throw HttpError(HttpErrorType::badCertificate, request,
                        QStringLiteral("The server's certificate was refused."),
                        reply->errorString());
    case HttpAbortReason::none:
        break;
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status decides, not reply->error(): Qt also sets an error for a 404, but that reply has
    // a status and goes on to be read. Without a status there was no HTTP answer at all.
    if (!status.isValid()) {
        const HttpErrorType type = httpErrorTypeOf(reply->error());
        throw HttpError(type, request, reply->errorString(), reply->errorString());
    }

    HttpResponse response;
    // This is the request as the interceptors left it, not necessarily the one the caller built.
    response.request = request;
    response.statusCode = status.toInt();
    response.statusMessage =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    for (const auto &header : reply->rawHeaderPairs())
        response.headers.add(header.first, header.second);
    response.rawBody = reply->readAll();
    response.data = httpParseBody(response.rawBody, response.headers.value("Content-Type"));

    if (!response.isSuccessStatus()) {
        const QString message = QStringLiteral("The request returned an invalid status code of %1.")
                                    .arg(response.statusCode);
        // The parsed response moves into the error, so handlers and callers can read the server's
        // explanation from its body.
        throw HttpError(HttpErrorType::badResponse, request, message, reply->errorString(),
                        std::move(response));
    }
    co_return response;
}
