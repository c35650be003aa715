#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Fixed-width text layout of receipts and labels; widths count characters.
namespace ReceiptTextLayout {

// An amount as printed: whole numbers without decimals (25), others with at most two decimals
// and no trailing zeros (12.5, 3.46, -0.4); none prints "0".
QString formatAmount(std::optional<double> value);
// A quantity text parsed as a number and printed as above but with up to three decimals, as
// weighed goods are sold by the gram (1.275); text that is no number as itself.
QString formatQuantity(const QString &text);

// One row: left text at the left edge and right text at the right edge.
struct Row
{
    QString left; // cut to leave room for the right text
    QString right;
    int gap = 0; // blanks between them

    QString joined() const;
};
// When both do not fit in width, the left text is cut to leave one blank before the right
// text, or dropped when the right text alone fills the line.
Row formatRow(const QString &left, const QString &right, int width);

// Greedy word wrap at single blanks into lines of at most width characters; a word longer than
// a line is broken at the line's end, so nothing runs off the paper.
QStringList wrapWords(const QString &text, int width);

// The rows of one sold line. The name, the quantity text and the amount share one row when they
// fit with at least one blank before the amount. Otherwise the whole name takes rows of its
// own and the quantity and the amount follow on the row below (each on a row of its own when
// even they do not fit together), so no name is cut and no columns run together.
QList<Row> itemRows(const QString &name, const QString &quantity, const QString &amount, int width);

// Three cells of ten characters joined by "|": a; " " + b; " " + c. Always 32 characters.
QString formatThreeColumns(const QString &a, const QString &b, const QString &c);

// text when it has at most max characters, else its first max - 1 characters and ".".
QString truncateWithPoint(const QString &text, int max);

} // namespace ReceiptTextLayout
