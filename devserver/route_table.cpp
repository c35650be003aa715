/*
 * Keeps routes as lists of path segments and finds the handler for a method and path. Registration
 * and lookup cut their text with the same splitter, so a pattern and a path line up segment by
 * segment. A lookup walks the whole list, keeps the most specific match for the wanted method and
 * notes which other methods fit the path, which tells an unknown path from a wrong method.
 */
#include "route_table.h"

#include <QUrl>

namespace {
// Drops one leading slash and keeps empty parts, so "/" gives a single empty segment, which no
// route matches.
QStringList routeTableSplit(const QString &path)
{
    QString trimmed = path;
    if (trimmed.startsWith(u'/'))
        trimmed.remove(0, 1);
    return trimmed.split(u'/');
}
} // namespace

void RouteTable::add(HttpMethod method, const QString &pattern, RouteHandler handler)
{
    const QStringList segments = routeTableSplit(pattern);
    for (Route &route : m_routes) {
        if (route.method == method && route.segments == segments) {
            route.handler = std::move(handler);
            return;
        }
    }
    m_routes.push_back({method, segments, std::move(handler)});
}

RouteTable::Match RouteTable::match(HttpMethod method, const QString &encodedPath) const
{
    const QStringList pathSegments = routeTableSplit(encodedPath);
    Match result;
    const Route *best = nullptr;
    for (const Route &route : m_routes) {
        QHash<QString, QString> pathArgs;
        if (!segmentsMatch(route, pathSegments, &pathArgs))
            continue;
        // The path already fits here, so allowedMethods gathers just the methods this path has.
        if (route.method != method) {
            if (!result.allowedMethods.contains(route.method))
                result.allowedMethods.append(route.method);
            continue;
        }
        // On a tie the route registered first stays.
        if (!best || moreSpecific(route, *best)) {
            best = &route;
            result.pathArgs = pathArgs;
        }
    }
    if (best) {
        result.kind = Match::Kind::Found;
        result.handler = best->handler;
        result.pattern = u'/' + best->segments.join(u'/');
        result.allowedMethods.clear();
    } else if (!result.allowedMethods.isEmpty()) {
        result.kind = Match::Kind::MethodNotAllowed;
    }
    return result;
}

QList<RouteTable::Entry> RouteTable::entries() const
{
    QList<Entry> all;
    for (const Route &route : m_routes)
        all.append({route.method, u'/' + route.segments.join(u'/')});
    return all;
}

bool RouteTable::argumentSegment(const QString &segment)
{
    return segment.size() > 2 && segment.startsWith(u'<') && segment.endsWith(u'>');
}

bool RouteTable::segmentsMatch(const Route &route, const QStringList &pathSegments,
                               QHash<QString, QString> *pathArgs)
{
    if (route.segments.size() != pathSegments.size())
        return false;
    for (qsizetype index = 0; index < pathSegments.size(); ++index) {
        const QString &expected = route.segments.at(index);
        const QString &actual = pathSegments.at(index);
        if (actual.isEmpty())
            return false;
        if (argumentSegment(expected)) {
            // Strips the brackets: "<id>" has size 4, so mid(1, 2) gives "id".
            const QString name = expected.mid(1, expected.size() - 2);
            // Decoding after the split keeps an encoded slash ("%2F") inside its segment.
            pathArgs->insert(name, QUrl::fromPercentEncoding(actual.toUtf8()));
        } else if (QUrl::fromPercentEncoding(actual.toUtf8()) != expected) {
            return false;
        }
    }
    return true;
}

// Both routes fit the same path, so their sizes are equal. The leftmost difference decides:
// "/a/<x>" beats "/<y>/b".
bool RouteTable::moreSpecific(const Route &candidate, const Route &current)
{
    for (qsizetype index = 0; index < candidate.segments.size(); ++index) {
        const bool candidateLiteral = !argumentSegment(candidate.segments.at(index));
        const bool currentLiteral = !argumentSegment(current.segments.at(index));
        if (candidateLiteral != currentLiteral)
            return candidateLiteral;
    }
    return false;
}
