#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The first number of one line a scale sent, sign included ("ST,GS,+0012.34kg" gives 12.34,
// "-5" gives -5); none when the line holds no number.
std::optional<double> parseWeightLine(const QString &line);

// Turns the chunks a scale sends into the weights of its complete lines. A line ends at the first
// CR of the text, or at the first LF when there is no CR; a CR LF pair counts as one end. Chunks
// may split a line, a number or a line end anywhere.
class WeightLineReader
{
public:
    // The longest unfinished line kept; a device that sends more without a line end has its line
    // dropped up to the next line end.
    static constexpr qsizetype kMaxLineLength = 256;

    // The weights of the lines this chunk completes, in order; empty lines, lines without a
    // number and negative readings give none. Bytes are read as 7-bit ASCII; others become
    // U+FFFD.
    QList<double> consume(const QByteArray &chunk);

    // The unfinished line waiting for its end.
    const QString &pending() const { return m_pending; }

private:
    QString m_pending;
    bool m_droppingLine = false;
};

// Passes a weight only when it differs from the last one passed by more than 0.001; the first
// always passes.
class WeightChangeFilter
{
public:
    bool pass(double weight);

private:
    double m_lastPassed = -999.0;
};
