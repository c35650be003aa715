#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// One location as the routes and the redirect read it.
struct RouteState
{
    QString location;  // path and query, as asked for ("/otp?phone=98765")
    QString path;      // the matched location: the path without the query
    QVariantMap query; // query parameters, decoded, as text
    QVariant extra;    // the value handed over by the navigating screen, or invalid
    QString name;      // the matched route's name; empty when no route matches

    // Parses a location ("/path?x=1&y=2"); a location without a leading "/" gets one.
    static RouteState fromLocation(const QString &location, const QVariant &extra = {});
    // The location of a path and query parameters, the values percent-encoded.
    static QString buildLocation(const QString &path, const QVariantMap &query);

    // A query parameter as text; absent gives the empty text.
    QString queryValue(const QString &key) const;
    // The value under `key` when the extra value is a map, else invalid.
    QVariant extraMapValue(const QString &key) const;
};
