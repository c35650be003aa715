#pragma once

#include <QString>

class QQmlEngine;

// The disk cache of pictures that views load from the network. Media addresses name a stored
// file that never changes, so a cached copy is used whenever there is one, whatever the
// service's cache headers say; the memory side is the engine's own picture cache.
class NetworkImageCache
{
public:
    // Makes the engine load network pictures through the disk cache; once per engine.
    static void installOn(QQmlEngine *engine);
    // The cache folder: "image_cache" in the per-user data folder.
    static QString directory();
    static constexpr qint64 maximumBytes = 200 * 1024 * 1024;
};
