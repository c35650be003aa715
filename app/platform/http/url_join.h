#pragma once

#include <QString>

// Joins a base address and a request path without losing the base's own path ("/api/v1/"):
// leading slashes of the path are dropped; an absolute http(s) path is returned unchanged.
QString joinUrl(const QString &baseUrl, const QString &path);
