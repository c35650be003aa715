#pragma once

#include <QImage>
#include <QStringList>

// What zbarimg reads from a bitmap: one "<symbology>:<value>" entry per code found, such as
// "EAN-13:5901234123457" or "CODE-39:AB-12". The bitmap is also kept as a PNG under name in the
// test output folder, for a person to look at.
QStringList zbarRead(const QImage &image, const QString &name);
// The folder that tests write their PNG files to.
QString printerTestOutputDir();
