/*
 * Compares text with stored golden files and explains a mismatch as a unified diff. matchesGolden
 * finds the golden folder above the test program, then either rewrites the file or compares with
 * it. On a difference unifiedDiff splits both texts into lines, diffLines marks each line as kept,
 * removed or added, and the marked list is cut into hunks with their headers.
 */
#include "golden_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

constexpr int contextLines = 2;
const QString goldenFolder = QStringLiteral("tests/core/services/printer/golden");

// The source tree's golden folder, found above the test program (build/<preset>/bin).
QString goldenDir()
{
    // Climbs from the program's folder and takes the nearest ancestor that holds the golden
    // folder; at the file system root cdUp fails and the result is empty.
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        if (dir.exists(goldenFolder))
            return dir.filePath(goldenFolder);
    } while (dir.cdUp());
    return {};
}

struct DiffLine
{
    char mark; // ' ', '-' or '+'
    QString text;
    int expectedLine; // 1-based, of the expected text (before the line for a '+')
    int actualLine;
};

// The lines of both texts in order, each kept, removed or added, by their longest common run.
std::vector<DiffLine> diffLines(const QStringList &expected, const QStringList &actual)
{
    const qsizetype rows = expected.size();
    const qsizetype columns = actual.size();
    // common[i][j] is the length of the longest common subsequence of the lines from i and from j
    // onwards. The extra row and column of zeros stand for an exhausted text, so the backward fill
    // can read i + 1 and j + 1.
    std::vector<std::vector<int>> common(rows + 1, std::vector<int>(columns + 1, 0));
    for (qsizetype i = rows - 1; i >= 0; --i) {
        for (qsizetype j = columns - 1; j >= 0; --j)
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::vector<DiffLine> lines;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < rows || j < columns) {
        // Walks forward along the table. On a tie the removed line goes first, so changing d to D
        // gives -d and then +D.
        if (i < rows && j < columns && expected[i] == actual[j]) {
            lines.push_back({' ', expected[i], int(i + 1), int(j + 1)});
            ++i;
            ++j;
        } else if (j < columns && (i == rows || common[i][j + 1] > common[i + 1][j])) {
            lines.push_back({'+', actual[j], int(i), int(j + 1)});
            ++j;
        } else {
            lines.push_back({'-', expected[i], int(i + 1), int(j)});
            ++i;
        }
    }
    return lines;
}

} // namespace

QString unifiedDiff(const QString &expected, const QString &actual, const QString &expectedName,
                    const QString &actualName)
{
    if (expected == actual)
        return {};
    // A text ending in a line feed splits into a last empty line, which appears in the diff as a
    // lone blank mark.
    const std::vector<DiffLine> lines = diffLines(expected.split(u'\n'), actual.split(u'\n'));
    QStringList out{QStringLiteral("--- ") + expectedName, QStringLiteral("+++ ") + actualName};
    const auto changed = [&](qsizetype index) { return lines[index].mark != ' '; };
    const auto size = qsizetype(lines.size());
    qsizetype at = 0;
    while (at < size) {
        if (!changed(at)) {
            ++at;
            continue;
        }
        // A hunk: the changes with their context, joined while less than two contexts apart.
        const qsizetype first = std::max<qsizetype>(0, at - contextLines);
        qsizetype last = at;
        // The limit moves with last, so a chain of close changes grows into one hunk. Three
        // unchanged lines between changes join them; four start a new hunk, whose context then
        // cannot overlap this one.
        for (qsizetype next = at; next < size && next <= last + 2 * contextLines; ++next) {
            if (changed(next))
                last = next;
        }
        last = std::min(size - 1, last + contextLines);
        int expectedCount = 0;
        int actualCount = 0;
        QStringList hunk;
        for (qsizetype line = first; line <= last; ++line) {
            // Context lines count on both sides, removed lines for the expected text and added
            // ones for the actual text.
            expectedCount += lines[line].mark != '+';
            actualCount += lines[line].mark != '-';
            hunk.append(QChar::fromLatin1(lines[line].mark) + lines[line].text);
        }
        // A hunk opens with a changed line only at the very top of the texts, where the other
        // side's number is still 0. Inserting x before a gives expectedLine 0, and the header must
        // say 1.
        const int expectedStart =
            lines[first].mark == '+' ? lines[first].expectedLine + 1 : lines[first].expectedLine;
        const int actualStart =
            lines[first].mark == '-' ? lines[first].actualLine + 1 : lines[first].actualLine;
        out.append(QStringLiteral("@@ -%1,%2 +%3,%4 @@")
                       .arg(expectedStart)
                       .arg(expectedCount)
                       .arg(actualStart)
                       .arg(actualCount));
        out.append(hunk);
        at = last + 1;
    }
    return out.join(u'\n');
}

testing::AssertionResult matchesGolden(const QString &name, const QString &actual)
{
    const QString dir = goldenDir();
    if (dir.isEmpty())
        return testing::AssertionFailure() << "no " << goldenFolder.toStdString() << " above "
                                           << QCoreApplication::applicationDirPath().toStdString();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".txt"));
    // An unset or non-numeric variable reads as 0, which means compare. With 1 the test passes
    // without any comparison.
    if (qEnvironmentVariableIntValue("QUILLO_UPDATE_GOLDEN") == 1) {
        // QSaveFile replaces the target at commit, so a failed write leaves the old golden file in
        // place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(actual.toUtf8()) < 0 || !file.commit())
            return testing::AssertionFailure() << "could not write " << path.toStdString();
        return testing::AssertionSuccess() << "wrote " << path.toStdString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return testing::AssertionFailure()
               << "no golden file " << path.toStdString()
               << "; QUILLO_UPDATE_GOLDEN=1 writes it from what the test saw";
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected == actual)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "differs from " << path.toStdString()
           << " (QUILLO_UPDATE_GOLDEN=1 writes what the test saw):\n"
           << unifiedDiff(expected, actual,
                          QStringLiteral("golden/") + name + QStringLiteral(".txt"),
                          QStringLiteral("actual"))
                  .toStdString();
}
