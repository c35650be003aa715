#pragma once

#include "platform/testing/qml_test_engine.h"

#include <QStringList>

// The engine's warnings without Qt's font database notes on Devanagari: each time a Hindi run
// is passed from Inter on to Noto Sans Devanagari (the fallback the theme relies on), Qt writes
// "OpenType support missing for "Inter", script 11". That is no fault of a view.
inline QStringList viewWarnings(const QmlTestEngine &qml)
{
    QStringList warnings = qml.warnings();
    warnings.removeIf([](const QString &warning) {
        return warning.trimmed().startsWith(QStringLiteral("OpenType support missing for"));
    });
    return warnings;
}
