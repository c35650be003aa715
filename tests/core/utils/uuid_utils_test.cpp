/*
 * Checks the version 4 UUID text in two steps: fixed bytes show exactly which bits the formatter
 * changes, then generated ids are tested for form and variety.
 */
#include "core/utils/uuid_utils.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(UuidUtils, FormattingSetsVersionAndVariantBitsAndKeepsTheRest)
{
    std::array<quint8, 16> zeros{};
    std::array<quint8, 16> ones;
    ones.fill(0xFF);
    std::array<quint8, 16> counting;
    // Gives the bytes 00, 11, 22 up to ff, so a misplaced byte shows in the text. Byte 6 changes
    // from 66 to 46 for the version; byte 8 stays 88, as its top bits are already 10.
    for (std::size_t i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<quint8>(i * 17);
    EXPECT_EQ(UuidUtils::formatV4(zeros), QStringLiteral("00000000-0000-4000-8000-000000000000"));
    EXPECT_EQ(UuidUtils::formatV4(ones), QStringLiteral("ffffffff-ffff-4fff-bfff-ffffffffffff"));
    EXPECT_EQ(UuidUtils::formatV4(counting),
              QStringLiteral("00112233-4455-4677-8899-aabbccddeeff"));
}

TEST(UuidUtils, GeneratedIdsAreDistinctVersion4Texts)
{
    const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    ASSERT_TRUE(form.isValid());
    QSet<QString> seen;
    QSet<QChar> variants;
    for (int i = 0; i < 2000; ++i) {
        const QString id = UuidUtils::generateV4();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
        // Index 19 is the first digit of the fourth group (8 + 4 + 4 digits and three hyphens
        // before it), which can be 8, 9, a or b.
        variants.insert(id.at(19));
    }
    EXPECT_EQ(seen.size(), 2000);
    // The random bits next to the variant bits do vary.
    EXPECT_EQ(variants.size(), 4);
}
