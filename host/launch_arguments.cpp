/*
 * Turns UTF-16 launch arguments into UTF-8 strings. ConvertLaunchArguments hands each entry after
 * the first to WideToUtf8, which joins surrogate pairs into code points and has appendUtf8 write
 * each as one to four bytes.
 */
#include "launch_arguments.h"

namespace launch_arguments_detail {
bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Does not check its input: WideToUtf8 must have paired or rejected surrogates before calling.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}
} // namespace launch_arguments_detail

// Strict like WideCharToMultiByte with WC_ERR_INVALID_CHARS: one unpaired surrogate fails the
// whole text rather than being replaced.
std::string WideToUtf8(const char16_t *text)
{
    namespace detail = launch_arguments_detail;
    std::string utf8;
    if (!text)
        return utf8;
    for (const char16_t *unit = text; *unit != u'\0'; ++unit) {
        char32_t codePoint = *unit;
        if (detail::isHighSurrogate(codePoint)) {
            // Reading unit[1] stays inside the text: a high surrogate is not the terminator, so
            // the next unit is at worst the NUL, which fails this test.
            if (!detail::isLowSurrogate(unit[1]))
                return {};
            ++unit;
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (char32_t(*unit) - 0xDC00);
        } else if (detail::isLowSurrogate(codePoint)) {
            return {};
        }
        detail::appendUtf8(utf8, codePoint);
    }
    return utf8;
}

std::vector<std::string> ConvertLaunchArguments(int count, const char16_t *const *arguments)
{
    std::vector<std::string> converted;
    // Also keeps count - 1 from going negative and becoming a huge size in reserve.
    if (!arguments || count <= 1)
        return converted;
    converted.reserve(static_cast<std::size_t>(count - 1));
    for (int index = 1; index < count; ++index)
        converted.push_back(WideToUtf8(arguments[index]));
    return converted;
}
