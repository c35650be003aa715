#pragma once

#include <QString>

// Joins a base address and a request path without losing the base's own path ("/api/v1/"):
// leading slashes of the path are dropped; an absolute http(s) path is returned unchanged.
QString joinUrl(const QString &baseUrl, const QString &path);

// `value` as one path segment of a request path: percent-encoded, so an id can never add
// segments, a query or a fragment ("a/b?c" gives "a%2Fb%3Fc").
QString pathSegment(const QString &value);
