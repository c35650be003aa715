/*
 * Answers HTTP requests on the loopback address from two route tables, one for paths under the API
 * prefix and one for the rest, and can spoil answers on demand. Front passes each request to
 * accept(), which copies it into an Exchange, logs it and takes at most one matching fault. The
 * fault decides whether the route runs now, after a delay or not at all; unless the connection is
 * dropped or the client has left, the answer ends in write(). Since an answer may wait on a timer,
 * the Exchange holds the responder until then, and the client's connection is checked before
 * writing.
 */
#include "dev_server.h"

#include "envelope.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDevServer, "devserver")

namespace {
const QString devServerApiPrefix = QStringLiteral("/api/v1");

HttpMethod devServerMethod(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return HttpMethod::Get;
    case QHttpServerRequest::Method::Post:
        return HttpMethod::Post;
    case QHttpServerRequest::Method::Put:
        return HttpMethod::Put;
    case QHttpServerRequest::Method::Patch:
        return HttpMethod::Patch;
    case QHttpServerRequest::Method::Delete:
        return HttpMethod::Delete;
    default:
        // Methods without a value of their own, such as HEAD and OPTIONS, share Other; the
        // request's methodName still tells them apart.
        return HttpMethod::Other;
    }
}

QByteArray devServerMethodName(QHttpServerRequest::Method method)
{
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    // The enum key "Get" becomes "GET". A fault's method is compared with this text exactly, so it
    // has to be given in upper case.
    return key ? QByteArray(key).toUpper() : QByteArrayLiteral("UNKNOWN");
}

// Statuses that QtHttpServer can write a status line for.
bool devServerWritableStatus(int status)
{
    // Both tests must pass: 299 lies in the range but has no name in the enum, so write() sends
    // 500 in its place.
    return status >= 100 && status <= 511 &&
           QMetaEnum::fromType<QHttpServerResponder::StatusCode>().valueToKey(status) != nullptr;
}

bool devServerFaultMatches(const QString &pattern, const QString &path)
{
    if (pattern.endsWith(u'*'))
        return path.startsWith(QStringView(pattern).chopped(1));
    return path == pattern;
}

QByteArray devServerJson(const QJsonObject &body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}
} // namespace

// Receives the requests of the listening sockets and hands them to the DevServer.
class DevServer::Front : public QAbstractHttpServer
{
public:
    explicit Front(DevServer *owner)
        : m_owner(owner)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        m_owner->accept(request, makeResponder(request, socket), socket);
        // True claims the request even when its answer is still waiting on a timer. As it is
        // returned for each request, missingHandler() has nothing to do.
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    // Not owned: the DevServer owns this Front and so outlives it.
    DevServer *m_owner;
};

// One request waiting for its answer. The socket can go away meanwhile (the client gave up).
struct DevServer::Exchange
{
    DevRequest request;
    // Picks the route table, and tells route() to put the removed prefix back in its error
    // messages.
    bool underApiPrefix = false;
    QPointer<QTcpSocket> socket;
    QHttpServerResponder responder;
    // From the request's arrival to its answer written, told in the answer's Server-Timing.
    QElapsedTimer handling;
};

DevServer::DevServer(QObject *parent)
    : QObject(parent)
    , m_front(std::make_unique<Front>(this))
{
}

// Defined here because destroying the unique_ptr needs the complete Front type, which only this
// file has.
DevServer::~DevServer() = default;

bool DevServer::listen(quint16 port)
{
    // Port 0 lets the system choose a free port; the result is the port really bound, or 0 on
    // failure, which is why m_port is taken from it and not from the argument.
    m_port = m_front->listen(QHostAddress::LocalHost, port);
    if (m_port == 0)
        qCWarning(lcDevServer) << "[DevServer] Cannot listen on port" << port;
    return m_port != 0;
}

QUrl DevServer::baseUrl() const
{
    // The closing slash matters when relative URLs are resolved against this one: "products" then
    // lands below /api/v1/ instead of replacing "v1".
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2/").arg(m_port).arg(devServerApiPrefix));
}

void DevServer::addRoute(HttpMethod method, const QString &pattern, RouteHandler handler)
{
    // Patterns here leave out the API prefix, since accept() has cut it from the path before
    // matching.
    m_routes.add(method, pattern, std::move(handler));
}

void DevServer::addRootRoute(HttpMethod method, const QString &pattern, RouteHandler handler)
{
    // Matched against the full path of requests outside the API prefix; route() does not call the
    // guard for these.
    m_rootRoutes.add(method, pattern, std::move(handler));
}

void DevServer::injectFault(const QString &pathPattern, const Fault &fault)
{
    // A positive count is used up one request at a time and a negative one never runs out, so zero
    // would be a fault that may not be used at all.
    if (fault.times == 0)
        return;
    m_faults.push_back({pathPattern, fault});
}

void DevServer::clearFaults()
{
    m_faults.clear();
}

void DevServer::accept(const QHttpServerRequest &request, QHttpServerResponder &&responder,
                       QTcpSocket *socket)
{
    QElapsedTimer handling;
    // Started first so that an injected delay is part of the time reported in Server-Timing.
    handling.start();
    // The request object is reused for the connection's next request: copy what is needed.
    DevRequest devRequest;
    devRequest.method = devServerMethod(request.method());
    devRequest.methodName = devServerMethodName(request.method());
    // Kept percent-encoded so that an encoded slash (%2F) inside a segment is not taken for a
    // separator.
    devRequest.path = request.url().path(QUrl::FullyEncoded);
    // The added slash keeps "/api/v10/x" and the bare "/api/v1" out; "/api/v1/products/12" goes on
    // as "/products/12".
    const bool underApiPrefix = devRequest.path.startsWith(devServerApiPrefix + u'/');
    if (underApiPrefix)
        devRequest.path.remove(0, devServerApiPrefix.size());
    devRequest.query = request.query();
    devRequest.headers = request.headers();
    devRequest.body = request.body();

    // Logged before faults are looked up, so dropped and failed requests are in the log too. A
    // directly connected slot of the signal can still inject a fault that hits this very request.
    // Both steps must come before devRequest is moved away below.
    m_requestLog.append(devRequest);
    emit requestReceived(devRequest);

    // Shared because the timer callbacks outlive this call and must keep the request and the
    // move-only responder alive.
    auto exchange = std::shared_ptr<Exchange>(new Exchange{std::move(devRequest), underApiPrefix,
                                                           QPointer<QTcpSocket>(socket),
                                                           std::move(responder), handling});
    const std::optional<Fault> fault = takeFault(exchange->request);
    if (fault && fault->holdAnswer) {
        // With holdAnswer the route runs now and only its answer waits, so its changes stand even
        // if the client leaves meanwhile.
        const Routed routed = routeOf(*exchange);
        // answer() would run the route a second time for a fault that replaces nothing, so that
        // case sends the response already made. With this as context, the timer does not fire once
        // the server is destroyed.
        QTimer::singleShot(fault->delayMs, this, [this, exchange, routed, fault] {
            // A proxy between: what the route did stands, its answer is replaced.
            if (fault->status != 0 || !fault->malformedBody.isEmpty() || fault->dropConnection)
                answer(exchange, Fault{.status = fault->status,
                                       .message = fault->message,
                                       .dropConnection = fault->dropConnection,
                                       .malformedBody = fault->malformedBody});
            else
                send(*exchange, routed);
        });
    } else if (fault && fault->delayMs > 0) {
        // Here the route itself waits: it sees the data as it is after the delay, and does not run
        // if the client has gone by then.
        QTimer::singleShot(fault->delayMs, this,
                           [this, exchange, fault] { answer(exchange, fault); });
    } else {
        answer(exchange, fault);
    }
}

std::optional<Fault> DevServer::takeFault(const DevRequest &request)
{
    // The first match in order of injection wins, so a later fault for the same path takes effect
    // only once the earlier ones are used up.
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!devServerFaultMatches(it->pathPattern, request.path) ||
            (!it->fault.method.isEmpty() && it->fault.method != request.methodName))
            continue;
        // Copied before the count is lowered, because erase() destroys the entry. With times 2,
        // the first request leaves 1 and the second removes the fault.
        const Fault fault = it->fault;
        if (it->fault.times > 0 && --it->fault.times == 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

void DevServer::answer(const std::shared_ptr<Exchange> &exchange, const std::optional<Fault> &fault)
{
    // A fault's effects are tried in the order drop, malformed body, error status, and the first
    // one set wins without running the route. A fault that carries only a delay falls through to
    // the route.
    const DevRequest &request = exchange->request;
    if (clientGone(*exchange))
        return;
    if (fault && fault->dropConnection) {
        qCDebug(lcDevServer).noquote()
            << "[DevServer]" << request.methodName << request.path << "-> dropped";
        // Closes at once without any reply; clientGone() has just shown that the socket exists.
        exchange->socket->abort();
        return;
    }
    if (fault && !fault->malformedBody.isEmpty()) {
        // The first byte picks the type, so an HTML error page arrives labelled as HTML and any
        // other text, such as cut-off JSON, still claims to be JSON.
        const QByteArray contentType = fault->malformedBody.startsWith('<')
                                           ? QByteArrayLiteral("text/html")
                                           : QByteArrayLiteral("application/json");
        write(*exchange, fault->status != 0 ? fault->status : 200, contentType,
              fault->malformedBody);
        return;
    }
    if (fault && fault->status != 0) {
        const QString message = fault->message.isEmpty()
                                    ? QStringLiteral("Simulated failure (%1)").arg(fault->status)
                                    : fault->message;
        const DevResponse response = Envelope::error(fault->status, message, fault->errors);
        write(*exchange, response.status, QByteArrayLiteral("application/json"),
              devServerJson(response.body));
        return;
    }
    send(*exchange, routeOf(*exchange));
}

DevServer::Routed DevServer::routeOf(Exchange &exchange) const
{
    Routed routed;
    routed.response = route(exchange.request, exchange.underApiPrefix, &routed.allowHeader);
    return routed;
}

bool DevServer::clientGone(const Exchange &exchange)
{
    // The pointer turns null when the socket is deleted; a socket that is still there but closing
    // counts as gone as well.
    if (exchange.socket && exchange.socket->state() == QAbstractSocket::ConnectedState)
        return false;
    qCDebug(lcDevServer).noquote() << "[DevServer]" << exchange.request.methodName
                                   << exchange.request.path << "-> the client has gone";
    return true;
}

void DevServer::send(Exchange &exchange, const Routed &routed)
{
    // Checked again here because a held answer comes straight from the timer, without passing
    // through answer().
    if (clientGone(exchange))
        return;
    const DevResponse &response = routed.response;
    if (!response.contentType.isEmpty()) {
        write(exchange, response.status, response.contentType, response.rawBody,
              routed.allowHeader);
        return;
    }
    write(exchange, response.status, QByteArrayLiteral("application/json"),
          response.status == 204 ? QByteArray() : devServerJson(response.body), routed.allowHeader);
}

DevResponse DevServer::route(DevRequest &request, bool underApiPrefix,
                             QByteArray *allowHeader) const
{
    const QString fullPath = underApiPrefix ? devServerApiPrefix + request.path : request.path;
    const QString notFound = QStringLiteral("Route not found: %1 %2")
                                 .arg(QString::fromLatin1(request.methodName), fullPath);
    // Matching comes first, so an unknown path gets 404 and a known path with the wrong method
    // gets 405 before the body or the guard is looked at.
    const RouteTable::Match match =
        (underApiPrefix ? m_routes : m_rootRoutes).match(request.method, request.path);
    switch (match.kind) {
    case RouteTable::Match::Kind::NotFound:
        return Envelope::error(404, notFound);
    case RouteTable::Match::Kind::MethodNotAllowed: {
        QByteArrayList names;
        for (HttpMethod method : match.allowedMethods)
            names.append(httpMethodName(method));
        *allowHeader = names.join(", ");
        return Envelope::error(405, QStringLiteral("Method not allowed: %1 %2")
                                        .arg(QString::fromLatin1(request.methodName), fullPath));
    }
    case RouteTable::Match::Kind::Found:
        break;
    }

    // An empty body passes even when declared as JSON, and a body of another type is not checked;
    // handlers then see whatever jsonValue() makes of it.
    if (request.header("Content-Type").contains("json") && !request.body.isEmpty() &&
        request.jsonValue().isUndefined())
        return Envelope::error(400, QStringLiteral("Invalid JSON body"));
    // Set before the guard runs, so both the guard and the handler can read the path's arguments
    // through arg().
    request.pathArgs = match.pathArgs;
    if (underApiPrefix && m_guard) {
        if (std::optional<DevResponse> refused = m_guard(request, match.pattern))
            return *refused;
    }
    return match.handler(request);
}

void DevServer::write(Exchange &exchange, int status, const QByteArray &contentType,
                      const QByteArray &body, const QByteArray &allowHeader)
{
    // Replaced before the status line goes out, so a route's unwritable status still gives the
    // client a complete answer.
    if (!devServerWritableStatus(status)) {
        qCWarning(lcDevServer) << "[DevServer] A route answered the unknown status" << status;
        status = 500;
    }
    qCDebug(lcDevServer).noquote()
        << "[DevServer]" << exchange.request.methodName << exchange.request.path << "->" << status;
    // The responder writes straight through, so the order is fixed: status line, headers, then
    // body.
    QHttpServerResponder &responder = exchange.responder;
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(status));
    if (!body.isEmpty())
        responder.writeHeader(QByteArrayLiteral("Content-Type"), contentType);
    // An empty body still announces length 0, so that a client on a kept-open connection knows the
    // answer has ended; a 204 has no body by definition and carries no length.
    if (status != 204)
        responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(body.size()));
    if (!allowHeader.isEmpty())
        responder.writeHeader(QByteArrayLiteral("Allow"), allowHeader);
    // Nanoseconds divided by 1e6 give milliseconds with three decimals: 12345678 ns is sent as
    // "handle;dur=12.346".
    responder.writeHeader(
        QByteArrayLiteral("Server-Timing"),
        "handle;dur=" + QByteArray::number(double(exchange.handling.nsecsElapsed()) / 1e6, 'f', 3));
    responder.writeBody(body);
    // Sent now rather than when the event loop next runs: the requests waiting behind this one
    // are answered one at a time, and this answer need not wait for them.
    if (exchange.socket)
        exchange.socket->flush();
}
