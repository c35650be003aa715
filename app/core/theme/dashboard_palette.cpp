/*
 * Looks up a role's pair of light and dark values and returns the one for the theme asked for.
 */
#include "core/theme/dashboard_palette.h"

#include <QHash>
#include <utility>

QColor DashboardPalette::color(const QString &role, bool dark)
{
    // Built on the first call and shared by later ones; first is the light value, second the dark
    // one.
    static const QHash<QString, std::pair<QRgb, QRgb>> colours = {
        {QStringLiteral("indigo"), {0xFF6366F1, 0xFF818CF8}},
        {QStringLiteral("deepIndigo"), {0xFF4F46E5, 0xFF818CF8}},
        {QStringLiteral("teal"), {0xFF0D9488, 0xFF2DD4BF}},
        {QStringLiteral("violet"), {0xFF8B5CF6, 0xFFA78BFA}},
        {QStringLiteral("rose"), {0xFFF43F5E, 0xFFFB7185}},
        {QStringLiteral("amber"), {0xFFF59E0B, 0xFFFBBF24}},
        {QStringLiteral("amberDeep"), {0xFFD97706, 0xFFFBBF24}},
        {QStringLiteral("amberSoft"), {0xFFFEF3C7, 0xFFFEF3C7}},
        {QStringLiteral("green"), {0xFF22C55E, 0xFF4ADE80}},
        {QStringLiteral("cyan"), {0xFF06B6D4, 0xFF06B6D4}},
    };
    // The inner lookup supplies the fallback, so the "indigo" entry must stay in the table.
    const auto pair = colours.value(role, colours.value(QStringLiteral("indigo")));
    return QColor::fromRgba(dark ? pair.second : pair.first);
}
