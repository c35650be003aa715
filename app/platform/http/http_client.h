#pragma once

#include "platform/http/http_error.h"
#include "platform/http/http_interceptor.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QSslCertificate;
class QNetworkReply;

struct HttpClientOptions
{
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{60000};
    // The longest pause while sending the body or receiving the answer.
    std::chrono::milliseconds receiveTimeout{60000};
    HttpHeaders defaultHeaders; // put on every request before the interceptors run
};

// A small HTTP client over QNetworkAccessManager with a chain of interceptors. Every call
// either returns an answer with a status in 200..299 or throws HttpError. Always held by a
// shared_ptr: a call keeps its client alive until it ends. UI thread only.
class HttpClient : public std::enable_shared_from_this<HttpClient>
{
public:
    // Decides for every TLS connection whether to go on with the peer's certificate chain
    // (host, chain, whether Qt's own validation accepted it); false aborts the call with a
    // badCertificate error.
    using TlsPeerCheck = std::function<bool(
        const QString &host, const QList<QSslCertificate> &chain, bool platformAccepted)>;

    static std::shared_ptr<HttpClient> create(HttpClientOptions options);
    ~HttpClient();

    const HttpClientOptions &options() const { return m_options; }
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    const std::vector<std::shared_ptr<HttpInterceptor>> &interceptors() const
    {
        return m_interceptors;
    }
    void setTlsPeerCheck(TlsPeerCheck check);

    // Runs the request through the whole chain and the network.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    QCoro::Task<HttpResponse> get(const QString &path, const QUrlQuery &query = {},
                                  const QVariantMap &extras = {});
    QCoro::Task<HttpResponse> post(const QString &path, HttpBody body = {},
                                   const QUrlQuery &query = {}, const QVariantMap &extras = {});
    QCoro::Task<HttpResponse> put(const QString &path, HttpBody body = {},
                                  const QUrlQuery &query = {}, const QVariantMap &extras = {});
    QCoro::Task<HttpResponse> patch(const QString &path, HttpBody body = {},
                                    const QUrlQuery &query = {}, const QVariantMap &extras = {});
    QCoro::Task<HttpResponse> del(const QString &path, HttpBody body = {},
                                  const QUrlQuery &query = {}, const QVariantMap &extras = {});

    QNetworkAccessManager *networkManager() const { return m_manager.get(); }

private:
    explicit HttpClient(HttpClientOptions options);

    QCoro::Task<HttpResponse> runChain(HttpRequest request);
    QCoro::Task<HttpResponse> runErrorChain(HttpError error);
    QCoro::Task<HttpResponse> transmit(HttpRequest request);
    QNetworkReply *startReply(const HttpRequest &request);

    HttpClientOptions m_options;
    std::vector<std::shared_ptr<HttpInterceptor>> m_interceptors;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    TlsPeerCheck m_tlsPeerCheck;
};
