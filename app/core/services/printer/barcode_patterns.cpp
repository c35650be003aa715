/*
 * Translates text into bar patterns through constant tables. Code 39 comes out as a list of
 * element widths, EAN-13 as a string of equally wide modules, so the two need different drawing.
 * The EAN-13 functions do not check their input: they need ASCII digits of at least the length
 * that the parameter names, and ean13Modules() encodes the thirteenth digit without verifying it.
 */
#include "core/services/printer/barcode_patterns.h"

#include <array>

namespace {
struct Code39Character
{
    char16_t character;
    const char *elements; // bar, space, bar, ... ; 'w' wide, 'n' narrow
};

constexpr std::array<Code39Character, 44> code39Table{{
    {u'0', "nnnwwnwnn"}, {u'1', "wnnwnnnnw"}, {u'2', "nnwwnnnnw"}, {u'3', "wnwwnnnnn"},
    {u'4', "nnnwwnnnw"}, {u'5', "wnnwwnnnn"}, {u'6', "nnwwwnnnn"}, {u'7', "nnnwnnwnw"},
    {u'8', "wnnwnnwnn"}, {u'9', "nnwwnnwnn"}, {u'A', "wnnnnwnnw"}, {u'B', "nnwnnwnnw"},
    {u'C', "wnwnnwnnn"}, {u'D', "nnnnwwnnw"}, {u'E', "wnnnwwnnn"}, {u'F', "nnwnwwnnn"},
    {u'G', "nnnnnwwnw"}, {u'H', "wnnnnwwnn"}, {u'I', "nnwnnwwnn"}, {u'J', "nnnnwwwnn"},
    {u'K', "wnnnnnnww"}, {u'L', "nnwnnnnww"}, {u'M', "wnwnnnnwn"}, {u'N', "nnnnwnnww"},
    {u'O', "wnnnwnnwn"}, {u'P', "nnwnwnnwn"}, {u'Q', "nnnnnnwww"}, {u'R', "wnnnnnwwn"},
    {u'S', "nnwnnnwwn"}, {u'T', "nnnnwnwwn"}, {u'U', "wwnnnnnnw"}, {u'V', "nwwnnnnnw"},
    {u'W', "wwwnnnnnn"}, {u'X', "nwnnwnnnw"}, {u'Y', "wwnnwnnnn"}, {u'Z', "nwwnwnnnn"},
    {u'-', "nwnnnnwnw"}, {u'.', "wwnnnnwnn"}, {u' ', "nwwnnnwnn"}, {u'*', "nwnnwnwnn"},
    {u'$', "nwnwnwnnn"}, {u'/', "nwnwnnnwn"}, {u'+', "nwnnnwnwn"}, {u'%', "nnnwnwnwn"},
}};

const char *code39ElementsOf(QChar character)
{
    for (const Code39Character &entry : code39Table) {
        if (entry.character == character.unicode())
            return entry.elements;
    }
    return nullptr;
}

// L and G codes start light and end dark, R codes the reverse, so a digit stays distinct from its
// neighbours and the guards.
constexpr std::array<const char *, 10> eanL{"0001101", "0011001", "0010011", "0111101", "0100011",
                                            "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char *, 10> eanG{"0100111", "0110011", "0011011", "0100001", "0011101",
                                            "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr std::array<const char *, 10> eanR{"1110010", "1100110", "1101100", "1000010", "1011100",
                                            "1001110", "1010000", "1000100", "1001000", "1110100"};
// Indexed by the first digit, which has no bars of its own. A 4 selects LGLLGG: the second digit
// is drawn with an L code, the third with a G code.
constexpr std::array<const char *, 10> eanParity{"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                 "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

int digitAt(QStringView digits, qsizetype index)
{
    return digits.at(index).unicode() - u'0';
}
} // namespace

namespace BarcodePatterns {

QList<int> code39Elements(const QString &value)
{
    const QString text = u'*' + value.toUpper() + u'*';
    QList<int> elements;
    // Nine elements and one gap per character: "A" becomes "*A*" and fills 30 entries.
    elements.reserve(text.size() * 10);
    for (const QChar character : text) {
        const char *pattern = code39ElementsOf(character);
        if (!pattern)
            continue;
        for (const char *element = pattern; *element; ++element)
            elements.append(*element == 'w' ? 3 : 1);
        // Makes ten entries per character, so the next one starts at an even index, which is a
        // bar.
        elements.append(1);
    }
    return elements;
}

int ean13CheckDigit(QStringView twelveDigits)
{
    int sum = 0;
    for (qsizetype index = 0; index < 12; ++index)
        sum += digitAt(twelveDigits, index) * (index % 2 == 0 ? 1 : 3);
    // 400638133393 has the weighted sum 89, which gives 1. The outer remainder turns 10 into 0
    // when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

QString ean13Modules(QStringView thirteenDigits)
{
    QString modules = QStringLiteral("101");
    const char *parity = eanParity.at(digitAt(thirteenDigits, 0));
    for (qsizetype index = 1; index <= 6; ++index) {
        const int digit = digitAt(thirteenDigits, index);
        // The parity string counts from 0 but the digits it describes from 1, hence the offset.
        modules += QLatin1StringView(parity[index - 1] == 'L' ? eanL.at(digit) : eanG.at(digit));
    }
    modules += QStringLiteral("01010");
    for (qsizetype index = 7; index <= 12; ++index)
        modules += QLatin1StringView(eanR.at(digitAt(thirteenDigits, index)));
    modules += QStringLiteral("101");
    return modules;
}

} // namespace BarcodePatterns
