/*
 * Recovers weights from a byte stream that arrives in arbitrary pieces. consume() joins each chunk
 * to the text kept from the last one, cuts off finished lines, passes them to parseWeightLine and
 * keeps the rest for the next call. WeightChangeFilter is a separate step that suppresses repeated
 * readings. Both classes carry state between calls, so each stream needs its own instances.
 */
#include "weight_reader.h"

#include <QRegularExpression>
#include <cmath>

namespace {

QString decodeAscii(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and pass the
        // ASCII test.
        const auto value = static_cast<unsigned char>(byte);
        text.append(value < 0x80 ? QChar(char16_t(value)) : QChar(QChar::ReplacementCharacter));
    }
    return text;
}

// Where the first line of text ends and how long its end is; none while the line is unfinished.
std::optional<std::pair<qsizetype, qsizetype>> firstLineEnd(const QString &text)
{
    qsizetype end = text.indexOf(QLatin1Char('\r'));
    if (end < 0)
        end = text.indexOf(QLatin1Char('\n'));
    if (end < 0)
        return std::nullopt;
    // When a chunk ends between CR and LF, the CR ends the line alone. The late LF then becomes an
    // empty line or is trimmed off the next one, so no weight is lost or doubled.
    const bool crLf = text.at(end) == QLatin1Char('\r') && end + 1 < text.size() &&
                      text.at(end + 1) == QLatin1Char('\n');
    return std::pair{end, crLf ? qsizetype(2) : qsizetype(1)};
}

} // namespace

std::optional<double> parseWeightLine(const QString &line)
{
    // The form with a decimal point is tried first; otherwise "12.34" would match as 12. ".5" is
    // accepted too.
    static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d*\\.\\d+|\\d+)"));
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = number.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QList<double> WeightLineReader::consume(const QByteArray &chunk)
{
    QString text = m_pending + decodeAscii(chunk);
    QList<double> weights;
    while (const auto end = firstLineEnd(text)) {
        const QString line = text.left(end->first).trimmed();
        text.remove(0, end->first + end->second);
        // This is the tail of a line whose beginning was thrown away, so a number in it could be a
        // fragment. After 300 characters without an end, "12.5\r\n7.0\r\n" gives just 7.0.
        if (m_droppingLine) {
            m_droppingLine = false;
            continue;
        }
        if (const auto weight = parseWeightLine(line); weight && *weight >= 0)
            weights.append(*weight);
    }
    if (text.size() > kMaxLineLength) {
        text.clear();
        m_droppingLine = true;
    }
    m_pending = text;
    return weights;
}

bool WeightChangeFilter::pass(double weight)
{
    // Compares with the last weight passed, not the last one seen, so slow drift still gets
    // through: after 1.000, 1.0006 is held back but 1.0012 passes.
    if (std::abs(weight - m_lastPassed) <= 0.001)
        return false;
    m_lastPassed = weight;
    return true;
}
