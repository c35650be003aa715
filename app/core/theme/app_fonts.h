#pragma once

#include <QFont>
#include <QString>

// The fonts built into the module (Inter, Noto Sans Devanagari, Material Icons) and the fonts the
// views draw with. Latin text is set in Inter; Devanagari falls back to Noto Sans Devanagari.
namespace AppFonts {
// Registers the built-in fonts and makes Inter the application's default; safe to call again.
void install();

QString family();           // "Inter"
QString devanagariFamily(); // "Noto Sans Devanagari"
QString iconFamily();       // "Material Icons"

// Inter, then Noto Sans Devanagari for what Inter lacks, at a pixel size and a weight (100..900).
QFont font(int pixelSize, int weight);
} // namespace AppFonts
