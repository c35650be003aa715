/*
 * Checks the conversion of UTF-16 launch arguments to UTF-8 strings, first for a whole argument
 * list and then for single texts. The list tests show that the program name is dropped and that an
 * argument which cannot be converted becomes an empty string, so those after it keep their
 * positions.
 */
#include "launch_arguments.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct ArgvCase
{
    const char *name;
    std::vector<const char16_t *> argv; // index 0 is the program name
    std::vector<std::string> expected;
};

std::vector<std::string> convert(const std::vector<const char16_t *> &argv)
{
    return ConvertLaunchArguments(static_cast<int>(argv.size()), argv.data());
}
} // namespace

TEST(LaunchArguments, ConvertsEveryArgumentAfterTheProgramNameInOrder)
{
    // Built from raw code units because a string literal may not name a lone surrogate with an
    // escape. These strings must outlive the cases below, which keep only their c_str() pointers.
    const std::u16string unpairedHigh = u"bad" + std::u16string(1, char16_t(0xD800)) + u"x";
    const std::u16string unpairedLow = std::u16string(1, char16_t(0xDC00));
    const std::u16string highAtEnd = u"end" + std::u16string(1, char16_t(0xDBFF));
    const std::u16string reversedPair = {char16_t(0xDE00), char16_t(0xD83D)};

    const ArgvCase cases[] = {
        {"two arguments", {u"quillo.exe", u"a", u"b"}, {"a", "b"}},
        {"no arguments", {u"quillo.exe"}, {}},
        {"argument with a blank", {u"quillo.exe", u"two words", u"x"}, {"two words", "x"}},
        {"unpaired high surrogate keeps its place",
         {u"quillo.exe", u"a", unpairedHigh.c_str(), u"b"},
         {"a", "", "b"}},
        {"unpaired low surrogate keeps its place",
         {u"quillo.exe", unpairedLow.c_str(), u"b"},
         {"", "b"}},
        {"high surrogate at the end", {u"quillo.exe", highAtEnd.c_str()}, {""}},
        {"surrogates in the wrong order", {u"quillo.exe", reversedPair.c_str()}, {""}},
        {"Devanagari", {u"quillo.exe", u"हिन्दी"}, {"हिन्दी"}},
        {"emoji as a surrogate pair", {u"quillo.exe", u"shop 😀"}, {"shop 😀"}},
        {"null argument", {u"quillo.exe", nullptr, u"b"}, {"", "b"}},
        {"empty argument", {u"quillo.exe", u"", u"b"}, {"", "b"}},
    };
    for (const ArgvCase &c : cases)
        EXPECT_EQ(convert(c.argv), c.expected) << c.name;
}

TEST(LaunchArguments, AnEmptyOrMissingArgvGivesNoArguments)
{
    EXPECT_TRUE(ConvertLaunchArguments(0, nullptr).empty());
    // A count of 3 with no array must not lead to a read through the null pointer.
    EXPECT_TRUE(ConvertLaunchArguments(3, nullptr).empty());
    const char16_t *argv[] = {u"quillo.exe"};
    EXPECT_TRUE(ConvertLaunchArguments(0, argv).empty());
    EXPECT_TRUE(ConvertLaunchArguments(-1, argv).empty());
}

TEST(WideToUtf8, EncodesEachCodePointRangeExactly)
{
    // The cases sit on the edges where the encoded length changes: U+07FF is the last to take two
    // bytes, DF BF, and U+0800 the first to take three, E0 A0 80. U+D7FF and U+E000 lie on either
    // side of the surrogates.
    const struct
    {
        std::u16string text;
        std::string expected;
    } cases[] = {
        {u"", ""},
        {u"\u007F", "\x7F"},
        {u"\u0080", "\xC2\x80"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\uD7FF", "\xED\x9F\xBF"},
        {u"\uE000", "\xEE\x80\x80"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"\U00010000", "\xF0\x90\x80\x80"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {u"क्ष", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WideToUtf8(c.text.c_str()), c.expected) << c.expected;
}

TEST(WideToUtf8, NullTextIsEmpty)
{
    EXPECT_EQ(WideToUtf8(nullptr), "");
}
