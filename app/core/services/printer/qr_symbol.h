#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// A QR symbol (model 2, error correction level L) of some bytes, as a square of modules.
struct QrSymbol
{
    int size = 0;        // modules per side
    QList<bool> modules; // row by row, true dark

    bool isDark(int x, int y) const { return modules.at(y * size + x); }

    // None when the data does not fit any QR version.
    static std::optional<QrSymbol> encode(const QByteArray &data);
};
