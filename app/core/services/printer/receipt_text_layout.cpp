/*
 * Turns amounts, quantities and names into text and rows for a fixed paper width. itemRows does
 * the composing: it tries one row through formatRow, then falls back to wrapWords for the name and
 * places quantity and amount below it. Rows stay split into left, right and gap until joined()
 * makes the text, so a caller can still see the parts. Widths are counted in UTF-16 units, the
 * unit of QString::size().
 */
#include "core/services/printer/receipt_text_layout.h"

#include "core/utils/json_reader.h"

#include <cmath>

namespace ReceiptTextLayout {

namespace {
// Whole numbers without decimals; others with at most `decimals` decimals, no trailing zeros.
QString withoutNeedlessDecimals(double amount, int decimals)
{
    // The bound keeps the cast inside qint64's range; infinities and NaN fail this test and go on
    // to the text path.
    if (std::isfinite(amount) && amount == std::floor(amount) && std::fabs(amount) < 1e15)
        return QString::number(static_cast<qint64>(amount));
    QString text = QString::number(amount, 'f', decimals);
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // Rounding can leave a signed zero: -0.001 with two decimals becomes "-0.00", is stripped to
    // "-0" and prints as "0".
    return text == u"-0" ? QStringLiteral("0") : text;
}
} // namespace

QString formatAmount(std::optional<double> value)
{
    return value ? withoutNeedlessDecimals(*value, 2) : QStringLiteral("0");
}

QString formatQuantity(const QString &text)
{
    const std::optional<double> value = Json::parseReal(text);
    return value ? withoutNeedlessDecimals(*value, 3) : text;
}

QString Row::joined() const
{
    return left + QString(gap, u' ') + right;
}

Row formatRow(const QString &left, const QString &right, int width)
{
    // With width 32, a left text of 30 and a right text of 5, left is cut to 26 characters plus a
    // blank, and the gap is 0. Texts that fill the width exactly stay whole with no blank between
    // them. The right text is never cut.
    Row row{left, right, 0};
    if (left.size() + right.size() > width)
        row.left = right.size() < width ? left.left(width - right.size() - 1) + u' ' : QString();
    row.gap = std::max<int>(0, width - row.left.size() - row.right.size());
    return row;
}

namespace {
// Where a line too long for width is broken: at width, or earlier so that a combining mark or the
// second half of a surrogate pair stays with the character it belongs to.
qsizetype breakBefore(const QString &line, int width)
{
    // Needs line to be longer than width, so that at(cut) exists. The cut stays at 1 or more, so
    // the loop in wrapWords shortens the line on each pass.
    qsizetype cut = width;
    while (cut > 1 && (line.at(cut).isMark() || line.at(cut).isLowSurrogate()))
        --cut;
    return cut;
}
} // namespace

QStringList wrapWords(const QString &text, int width)
{
    QStringList lines;
    QString line;
    // Consecutive blanks yield empty words: inside a line they keep their blanks, at its start
    // they vanish. Empty text gives no lines.
    for (const QString &word : text.split(u' ')) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        if (!line.isEmpty())
            line += u' ';
        line += word;
        // At width 4, "ab cdefghi" gives "ab", "cdef" and "ghi"; the tail stays open for the next
        // word. A width of 0 or less skips the breaking, which could not make progress.
        while (line.size() > width && width > 0) {
            const qsizetype cut = breakBefore(line, width);
            lines.append(line.left(cut));
            line = line.mid(cut);
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QList<Row> itemRows(const QString &name, const QString &quantity, const QString &amount, int width)
{
    // Nothing is put between name and quantity here, so a separating blank must already be part of
    // one of them.
    const QString left = name + quantity;
    if (left.size() + 1 + amount.size() <= width)
        return {formatRow(left, amount, width)};
    QList<Row> rows;
    for (const QString &line : wrapWords(name, width))
        rows.append(Row{line, QString(), 0});
    if (quantity.size() + 1 + amount.size() <= width) {
        rows.append(formatRow(quantity, amount, width));
        return rows;
    }
    // A quantity that fits is kept as it is, because wrapWords would drop its leading blanks.
    for (const QString &line :
         quantity.size() <= width ? QStringList{quantity} : wrapWords(quantity, width))
        rows.append(Row{line, QString(), 0});
    rows.append(formatRow(QString(), amount, width));
    return rows;
}

QString formatThreeColumns(const QString &a, const QString &b, const QString &c)
{
    // Pads or cuts to ten. The blank put before b and c takes one of their ten places, leaving
    // nine for the text.
    const auto cell = [](const QString &text) { return text.leftJustified(10, u' ', true); };
    return cell(a) + u'|' + cell(u' ' + b) + u'|' + cell(u' ' + c);
}

QString truncateWithPoint(const QString &text, int max)
{
    if (text.size() <= max)
        return text;
    // There is no room for a character and the point. QString::left returns the whole text for a
    // negative count, hence the lower limit of 0.
    if (max <= 1)
        return text.left(std::max(0, max));
    return text.left(max - 1) + u'.';
}

} // namespace ReceiptTextLayout
