#pragma once

#include "platform/testing/qml_test_engine.h"

#include <QStringList>

// The engine's warnings without two notes that are no fault of a view:
// - Qt's font database on Devanagari: each time a Hindi run is passed from Inter on to Noto Sans
//   Devanagari (the fallback the theme relies on), Qt writes "OpenType support missing for
//   "Inter", script 11";
// - the in-process stand-in's HTTP server, which says "device not open" when a client drops a
//   request it no longer needs (a map tile after a zoom or a pan, under load).
inline QStringList viewWarnings(const QmlTestEngine &qml)
{
    QStringList warnings = qml.warnings();
    warnings.removeIf([](const QString &warning) {
        return warning.trimmed().startsWith(QStringLiteral("OpenType support missing for")) ||
               warning == u"QIODevice::read (QTcpSocket): device not open";
    });
    return warnings;
}
