/*
 * Builds one Either of each side and checks that fold() calls the function for the side that is
 * set and returns its result, and that differing left values compare unequal.
 */
#include "platform/either.h"

#include <QString>
#include <gtest/gtest.h>

TEST(Either, FoldTakesTheSideThatIsSet)
{
    const auto failure = Either<QString, int>::left(QStringLiteral("no network"));
    const auto value = Either<QString, int>::right(7);

    EXPECT_TRUE(failure.isLeft());
    EXPECT_TRUE(value.isRight());
    EXPECT_EQ(failure.fold([](const QString &text) { return text; },
                           [](int number) { return QString::number(number); }),
              QStringLiteral("no network"));
    // Both functions must return the same type, here int; 7 goes to the second one and gives 14.
    EXPECT_EQ(value.fold([](const QString &) { return -1; }, [](int number) { return number * 2; }),
              14);
    EXPECT_NE(failure, (Either<QString, int>::left(QStringLiteral("other"))));
}
