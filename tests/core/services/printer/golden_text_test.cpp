/*
 * Checks unifiedDiff on a small text with one changed and one added line, and on equal texts.
 */
#include "golden_text.h"

#include <gtest/gtest.h>

namespace {

TEST(GoldenText, AChangedLineShowsAsAUnifiedDiffWithItsContext)
{
    const QString expected = QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\n");
    const QString actual = QStringLiteral("a\nb\nc\nD\ne\nf\ng\nh\ni\n");
    // Four unchanged lines, e to h, part the changes, so there are two hunks. The closing blank
    // mark is the empty line after the last line feed.
    EXPECT_EQ(unifiedDiff(expected, actual, QStringLiteral("golden"), QStringLiteral("actual")),
              QStringLiteral("--- golden\n+++ actual\n"
                             "@@ -2,5 +2,5 @@\n b\n c\n-d\n+D\n e\n f\n"
                             "@@ -7,3 +7,4 @@\n g\n h\n+i\n "));
    EXPECT_EQ(unifiedDiff(expected, expected, QStringLiteral("golden"), QStringLiteral("actual")),
              QString());
}

} // namespace
