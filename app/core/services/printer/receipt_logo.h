#pragma once

#include <QByteArray>

// The application's logo ("assets/logo.png" of the module's resources) as the raster command
// that receipts start with.
namespace ReceiptLogo {
// The logo scaled to the width in dots, height in proportion; empty when the image is missing
// or unreadable. Made once per width and kept.
QByteArray rasterCommand(int width);
} // namespace ReceiptLogo
