/*
 * Converts between a location's text and its parts. fromLocation splits the text into path and
 * decoded query, then has buildLocation write the location again, so equal parts give equal text;
 * the two read accessors work on the stored result.
 */
#include "core/router/route_state.h"

#include <QUrl>

namespace {
QString decodeRouteQueryPart(QString part)
{
    // Must come before percent-decoding, or an encoded plus would be lost: "a%2Bb+c" gives "a+b
    // c".
    part.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(part.toUtf8());
}
} // namespace

RouteState RouteState::fromLocation(const QString &location, const QVariant &extra)
{
    RouteState state;
    QString text = location.trimmed();
    // The fragment goes first, so a "?" behind the "#" does not start a query.
    const qsizetype fragment = text.indexOf(QLatin1Char('#'));
    if (fragment >= 0)
        text.truncate(fragment);
    const qsizetype queryStart = text.indexOf(QLatin1Char('?'));
    state.path = queryStart >= 0 ? text.left(queryStart) : text;
    if (!state.path.startsWith(QLatin1Char('/')))
        state.path.prepend(QLatin1Char('/'));
    if (queryStart >= 0) {
        const QString query = text.mid(queryStart + 1);
        for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            // Only the first "=" separates: "a=b=c" gives "b=c" for "a". A part without "=" is a
            // key with an empty value, and a repeated key keeps its last value.
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            const QString key = decodeRouteQueryPart(equals >= 0 ? pair.left(equals) : pair);
            const QString value =
                equals >= 0 ? decodeRouteQueryPart(pair.mid(equals + 1)) : QString();
            if (!key.isEmpty())
                state.query.insert(key, value);
        }
    }
    // The map is sorted by key, so "/a?y=2&x=1" is stored as "/a?x=1&y=2".
    state.location = buildLocation(state.path, state.query);
    state.extra = extra;
    return state;
}

QString RouteState::buildLocation(const QString &path, const QVariantMap &query)
{
    QString location = path;
    QChar separator = QLatin1Char('?');
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        location += separator + QString::fromLatin1(QUrl::toPercentEncoding(it.key())) +
                    QLatin1Char('=') +
                    QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString()));
        separator = QLatin1Char('&');
    }
    return location;
}

QString RouteState::queryValue(const QString &key) const
{
    return query.value(key).toString();
}

QVariant RouteState::extraMapValue(const QString &key) const
{
    // The type must be exactly QVariantMap; other values, even convertible ones, give an invalid
    // result.
    if (extra.metaType().id() != QMetaType::QVariantMap)
        return {};
    return extra.toMap().value(key);
}
