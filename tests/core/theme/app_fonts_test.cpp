#include "core/theme/app_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct FaceCase
{
    int weight;
    QFontDatabase::WritingSystem writingSystem;
    const char *family;
    const char *sample;         // a letter of that writing system
    const char *systemFileName; // the same face as the system's font packages install it
};

void PrintTo(const FaceCase &face, std::ostream *out)
{
    *out << face.systemFileName;
}

class AppFontsTest : public ::testing::TestWithParam<FaceCase>
{
};

QByteArray mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// The system has these fonts too (the build copies them from there): the client must still
// draw with its own copies, which are read in place, and not open the system's files.
TEST_P(AppFontsTest, DrawsWithTheBuiltInFaceWhereTheSystemHasTheSameOne)
{
    AppFonts::install();
    const FaceCase face = GetParam();
    const QRawFont font = QRawFont::fromFont(AppFonts::font(14, face.weight), face.writingSystem);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), QString::fromUtf8(face.family));
    const quint32 glyph = font.glyphIndexesForString(QString::fromUtf8(face.sample)).value(0);
    EXPECT_NE(glyph, 0U);
    EXPECT_FALSE(font.alphaMapForGlyph(glyph).isNull());
    EXPECT_FALSE(mappedFiles().contains(face.systemFileName));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, AppFontsTest,
    ::testing::Values(FaceCase{QFont::Normal, QFontDatabase::Latin, "Inter", "a",
                               "Inter-Regular.otf"},
                      FaceCase{QFont::Bold, QFontDatabase::Latin, "Inter", "a", "Inter-Bold.otf"},
                      FaceCase{QFont::Bold, QFontDatabase::Devanagari, "Noto Sans Devanagari", "क",
                               "NotoSansDevanagari-Bold.ttf"}));

} // namespace
