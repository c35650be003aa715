#include "core/services/printer/weight_reader.h"

#include <gtest/gtest.h>

namespace {

struct LineCase
{
    const char *line;
    std::optional<double> weight;
};

TEST(WeightLine, TakesTheFirstNumberWithItsSign)
{
    const LineCase cases[] = {
        {"12.50", 12.5},   {"ST,GS,+0012.34kg", 12.34}, {"  0.000  ", 0.0}, {"-5", -5.0},
        {"-1.25", -1.25},  {"N 7 kg 9", 7.0},           {".5", 0.5},        {"kg", std::nullopt},
        {"", std::nullopt}};
    for (const LineCase &each : cases)
        EXPECT_EQ(parseWeightLine(QString::fromLatin1(each.line)), each.weight) << each.line;
}

QList<double> readAll(const QList<QByteArray> &chunks)
{
    WeightLineReader reader;
    QList<double> weights;
    for (const QByteArray &chunk : chunks)
        weights += reader.consume(chunk);
    return weights;
}

TEST(WeightLineReader, ChunksSplitAnywhereGiveTheSameWeights)
{
    const QByteArray stream = "12.5\r\nST,GS,+0012.34kg\r\n7.25\n\r\n0.000\r";
    const QList<double> expected{12.5, 12.34, 7.25, 0.0};
    EXPECT_EQ(readAll({stream}), expected);
    for (qsizetype first = 1; first < stream.size(); ++first) {
        for (qsizetype second = first + 1; second <= stream.size(); ++second) {
            EXPECT_EQ(readAll({stream.left(first), stream.mid(first, second - first),
                               stream.mid(second)}),
                      expected)
                << first << " " << second;
        }
    }
}

TEST(WeightLineReader, DropsWhatIsNotAReadingAndKeepsReading)
{
    struct Case
    {
        const char *name;
        QByteArray stream;
        QList<double> weights;
    };
    const Case cases[] = {
        {"negative", "-1.25\r\n3.5\r\n", {3.5}},
        {"negative without a fraction", "-5\r\n", {}},
        {"no digits", "ERR\r\n2\r\n", {2.0}},
        {"empty lines", "\r\n\r\n\n4.5\r", {4.5}},
        {"a CR ends the line before an earlier LF", "5.0\n6.0\r", {5.0}},
        {"bytes outside ASCII", "\xff\xfe 8.5\r\n", {8.5}},
        {"no line end yet", "9.5", {}},
    };
    for (const Case &each : cases)
        EXPECT_EQ(readAll({each.stream}), each.weights) << each.name;
}

TEST(WeightLineReader, BoundsAnUnfinishedLineAndDropsItUpToTheNextLineEnd)
{
    WeightLineReader reader;
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(reader.consume(QByteArray(100, '7')).isEmpty());
    EXPECT_LE(reader.pending().size(), WeightLineReader::kMaxLineLength);
    EXPECT_TRUE(reader.consume("77\r\n").isEmpty());
    EXPECT_EQ(reader.consume("1.5\r\n"), QList<double>{1.5});
}

TEST(WeightChangeFilter, PassesOnlyChangesAboveOneThousandth)
{
    WeightChangeFilter filter;
    const std::pair<double, bool> readings[] = {{1.2, true},   {1.2, false}, {1.2005, false},
                                                {1.202, true}, {0.0, true},  {0.0, false}};
    for (const auto &[weight, passes] : readings)
        EXPECT_EQ(filter.pass(weight), passes) << weight;
}

} // namespace
