#pragma once

#include "dev_request.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

using RouteHandler = std::function<DevResponse(const DevRequest &request)>;

// Routes by method and path pattern. A pattern is a path of segments: literal ones match
// exactly, "<name>" matches any one non-empty segment and hands it to the handler as an
// argument. Where several patterns match, the one with a literal segment where the other has
// an argument wins ("/products/stats" over "/products/<id>"), whatever the registration order.
// Paths are matched as sent: "/products/" (an empty last segment) matches neither "/products"
// nor "/products/<id>".
class RouteTable
{
public:
    struct Match
    {
        enum class Kind { Found, NotFound, MethodNotAllowed };
        Kind kind = Kind::NotFound;
        RouteHandler handler;             // set when found
        QString pattern;                  // set when found: the pattern as registered
        QHash<QString, QString> pathArgs; // set when found
        QList<HttpMethod> allowedMethods; // set when the method is not allowed
    };

    // A pattern registered twice for one method replaces the earlier handler.
    void add(HttpMethod method, const QString &pattern, RouteHandler handler);
    // Looks up a percent-encoded path such as "/products/12".
    Match match(HttpMethod method, const QString &encodedPath) const;

    struct Entry
    {
        HttpMethod method;
        QString pattern;
    };
    // Every registered route, in registration order.
    QList<Entry> entries() const;

private:
    struct Route
    {
        HttpMethod method;
        QStringList segments;
        RouteHandler handler;
    };
    static bool argumentSegment(const QString &segment);
    static bool segmentsMatch(const Route &route, const QStringList &pathSegments,
                              QHash<QString, QString> *pathArgs);
    static bool moreSpecific(const Route &candidate, const Route &current);

    std::vector<Route> m_routes;
};
