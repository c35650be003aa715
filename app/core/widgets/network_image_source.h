#pragma once

#include <QString>
#include <QUrl>

// Where pictures may come from. A path that the service supplied never reads a local file: only
// absolute http(s) addresses are loaded, and a media path becomes an address at the media origin
// (MediaUrlUtils.resolveMediaUrl). Anything else (file:, qrc:, relative paths, other schemes)
// gives no address, so the view shows its error state instead.
namespace NetworkImageSource {
// The address of an AppNetworkImage: with `resolve`, the media address of the path (the path
// itself when that gives none); without, the text as given. Empty when it is not http(s).
QUrl imageUrl(const QString &url, bool resolve);
// The address of AppNetworkImage.provider: imageUrl with resolving.
QUrl providerUrl(const QString &url);
// Whether an address is one the image views load: http or https with a host.
bool isRemoteImageUrl(const QUrl &url);

// The pixel size to decode at along one side: the caller's cache size when given (> 0), else the
// displayed size times the pixel ratio when finite and positive, else 0 (the picture's own size).
int decodeExtent(int cacheExtent, double displayExtent, double devicePixelRatio);

// What a shop logo shows: the picked file on this machine when it exists, else the logo's media
// address, else nothing (the initials tile).
QUrl shopLogoSource(const QString &logoUrl, const QString &localLogoPath);
} // namespace NetworkImageSource
