#pragma once

#include "dev_request.h"
#include "route_table.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;

// A misbehaviour played to the requests on one path. After the delay, the first that is set of
// dropConnection, malformedBody and status decides the answer; with none set the route answers.
struct Fault
{
    int status = 0;     // answer with an error envelope of this status
    QString message;    // the error envelope's message; a generic text when empty
    QJsonObject errors; // the error envelope's "errors", when not empty
    int delayMs = 0;    // wait this long first (on a timer: other requests go on meanwhile)
    // Close the connection without an answer. QNetworkAccessManager sends a request a second
    // time when that happens, so times = 2 makes one failed call.
    bool dropConnection = false;
    // Sent as is, with status (200 when 0): "<html>502 Bad Gateway</html>", truncated JSON.
    QByteArray malformedBody;
    int times = 1; // how many requests it applies to; -1: until clearFaults()
    // The route runs at once and only its answer waits delayMs: what it booked stays booked
    // when the client gives up before the answer (a time-out after the work was done). With a
    // status, a malformed body or a dropped connection, that replaces the route's answer (a
    // proxy in between that fails after the service did the work).
    bool holdAnswer = false;
    // Only requests of this method ("POST"); any when empty. A save's fault then passes by the
    // reads of the same path that the screens under the form make meanwhile.
    QByteArray method;
};

// The local stand-in for the REST service: an HTTP server on 127.0.0.1 whose routes live under
// "/api/v1/". Features add their routes (see routes/routes.h); unknown paths answer a 404
// envelope, a known path with another method a 405 envelope. Tests can inject faults and read
// back every request that arrived.
class DevServer : public QObject
{
    Q_OBJECT

public:
    explicit DevServer(QObject *parent = nullptr);
    ~DevServer() override;

    // Listens on 127.0.0.1; port 0 takes a free one. False when the port cannot be bound.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT/api/v1/"
    QUrl baseUrl() const;

    // pattern is below "/api/v1", e.g. "/products/<id>" (see RouteTable for the matching rules).
    void addRoute(HttpMethod method, const QString &pattern, RouteHandler handler);
    // A route at the host root, outside "/api/v1" (the service's "/uploads/<file>").
    void addRootRoute(HttpMethod method, const QString &pattern, RouteHandler handler);
    // Every route below "/api/v1" as registered.
    QList<RouteTable::Entry> routes() const { return m_routes.entries(); }

    // Asked before every route below "/api/v1" runs, with the route's pattern: an answer it
    // gives is sent instead (who may call which route, in one place).
    using RouteGuard =
        std::function<std::optional<DevResponse>(const DevRequest &, const QString &pattern)>;
    void setRouteGuard(RouteGuard guard) { m_guard = std::move(guard); }

    // Plays the fault to the next fault.times requests whose path below "/api/v1" equals
    // pathPattern, or starts with it when it ends in "*" ("/products*", "*" for every path).
    // Applies to any method and to paths without a route; the first matching fault in
    // injection order wins.
    void injectFault(const QString &pathPattern, const Fault &fault);
    void clearFaults();

    // Every request in arrival order, faulted ones included, as received (no path arguments).
    QList<DevRequest> requestLog() const { return m_requestLog; }
    void clearRequestLog() { m_requestLog.clear(); }

signals:
    void requestReceived(const DevRequest &request);

private:
    class Front;
    struct Exchange;
    struct InjectedFault
    {
        QString pathPattern;
        Fault fault;
    };

    void accept(const QHttpServerRequest &request, QHttpServerResponder &&responder,
                QTcpSocket *socket);
    std::optional<Fault> takeFault(const DevRequest &request);
    struct Routed
    {
        DevResponse response;
        QByteArray allowHeader;
    };

    void answer(const std::shared_ptr<Exchange> &exchange, const std::optional<Fault> &fault);
    Routed routeOf(Exchange &exchange) const;
    // Logs and says so when the client closed its connection.
    static bool clientGone(const Exchange &exchange);
    // Writes the route's answer unless the client has gone.
    static void send(Exchange &exchange, const Routed &routed);
    DevResponse route(DevRequest &request, bool underApiPrefix, QByteArray *allowHeader) const;
    static void write(Exchange &exchange, int status, const QByteArray &contentType,
                      const QByteArray &body, const QByteArray &allowHeader = {});

    std::unique_ptr<Front> m_front;
    quint16 m_port = 0;
    RouteTable m_routes;
    RouteTable m_rootRoutes;
    RouteGuard m_guard;
    std::vector<InjectedFault> m_faults;
    QList<DevRequest> m_requestLog;
};
