/*
 * Formats colours as text; name() gives lower-case digits, hence toUpper.
 */
#include "core/theme/content_colours.h"

namespace AppColors {
QString hexName(QRgb colour)
{
    return QColor::fromRgb(colour).name(QColor::HexRgb).toUpper();
}
} // namespace AppColors
