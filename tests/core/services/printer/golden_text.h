#pragma once

#include <QString>
#include <gtest/gtest.h>

// Compares text with a golden file of the printer tests (golden/<name>.txt beside this header).
// A mismatch fails with the differences as a unified diff, expected lines "-", actual "+".
// QUILLO_UPDATE_GOLDEN=1 writes the actual text to the file instead, for a change meant to show.
testing::AssertionResult matchesGolden(const QString &name, const QString &actual);

// The differences between two texts, line by line, in unified diff form with two lines of
// context; empty when they are equal.
QString unifiedDiff(const QString &expected, const QString &actual, const QString &expectedName,
                    const QString &actualName);
