/*
 * Keeps a constant country table and the text rules around it: filtering digits, joining a code
 * and a number into an identifier, and checking such an identifier. The constructor turns the
 * table into list rows once, while lookups by code go back to the table itself. phoneIdentifierOf
 * puts a space between code and number, and unsupportedCountryMessage uses that space to split the
 * code off again. Apart from the row model the class holds no state, so the static checks work
 * without an instance.
 */
#include "features/auth/presentation/widgets/auth_kit.h"

#include <QFile>
#include <QFontDatabase>
#include <algorithm>

namespace {
struct AuthCountryOption
{
    const char16_t *code;
    const char16_t *flag;
    const char16_t *name;
    const char16_t *iso;
};

// Dialling code, flag emoji, country name, ISO 3166 code.
constexpr AuthCountryOption authCountryTable[] = {
    {u"+91", u"\U0001F1EE\U0001F1F3", u"India", u"IN"},
    {u"+1", u"\U0001F1FA\U0001F1F8", u"United States", u"US"},
    {u"+44", u"\U0001F1EC\U0001F1E7", u"United Kingdom", u"GB"},
};

const QString authIndiaCode = QStringLiteral("+91");

// Compares with '0' to '9' because QChar::isDigit would also take digits of other scripts.
// "12-3a4" with a limit of 3 gives "123"; a limit of 0 or less gives an empty text, as the size is
// tested before each append.
QString asciiDigits(QStringView text, qsizetype maxLength)
{
    QString digits;
    for (const QChar c : text) {
        if (digits.size() >= maxLength)
            break;
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// The supported flag comes from the same test that judges identifiers, so the list cannot offer a
// code that the check then refuses.
CountryOptionRow authCountryRow(const AuthCountryOption &option)
{
    const QString code = QString::fromUtf16(option.code);
    return {.code = code,
            .flag = QString::fromUtf16(option.flag),
            .name = QString::fromUtf16(option.name),
            .iso = QString::fromUtf16(option.iso),
            .supported = AuthKit::isSupportedDialCode(code)};
}

// Names and values are paired by index, so the map has the same keys as a list row has roles.
QVariantMap authCountryMap(const AuthCountryOption &option)
{
    const CountryOptionRow row = authCountryRow(option);
    QVariantMap map;
    const QList<QByteArray> names = CountryOptionRow::roleNames();
    for (int role = 0; role < names.size(); ++role)
        map.insert(QString::fromLatin1(names.at(role)), row.roleValue(role));
    return map;
}
} // namespace

// The case numbers are positions in roleNames(), so both must change together. An index above 3
// falls to the default and gives the supported flag; a further role needs a case of its own.
QVariant CountryOptionRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return code;
    case 1:
        return flag;
    case 2:
        return name;
    case 3:
        return iso;
    default:
        return supported;
    }
}

AuthKit::AuthKit(QObject *parent)
    : QObject(parent)
    , m_countryOptions(new ListModel<CountryOptionRow>(this))
{
    QList<CountryOptionRow> rows;
    for (const auto &option : authCountryTable)
        rows.append(authCountryRow(option));
    m_countryOptions->setRows(std::move(rows));
}

bool AuthKit::hasEmojiFont() const
{
    // Goes by the family name alone: a font such as "Noto Color Emoji" counts, in any letter case.
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.cbegin(), families.cend(), [](const QString &family) {
        return family.contains(QStringLiteral("emoji"), Qt::CaseInsensitive);
    });
}

QVariantMap AuthKit::selectedCountry(const QString &code) const
{
    for (const auto &option : authCountryTable) {
        if (code == QString::fromUtf16(option.code))
            return authCountryMap(option);
    }
    // The fallback for an empty or unknown code is the first row, so India has to stay first in
    // the table.
    return authCountryMap(authCountryTable[0]);
}

bool AuthKit::isKnownCountry(const QString &code) const
{
    for (const auto &option : authCountryTable) {
        if (code == QString::fromUtf16(option.code))
            return true;
    }
    return false;
}

QString AuthKit::digitsOnly(const QString &text, int maxLength) const
{
    return asciiDigits(text, maxLength);
}

QStringList AuthKit::spreadOtpDigits(const QString &text) const
{
    // "12 34" gives "1", "2", "3", "4" and two empty texts; a seventh digit is dropped, so there
    // are six entries whatever the input.
    const QString digits = digitsOnly(text, 6);
    QStringList boxes;
    for (int i = 0; i < 6; ++i)
        boxes.append(i < digits.size() ? QString(digits.at(i)) : QString());
    return boxes;
}

QString AuthKit::phoneIdentifier(const QString &code, const QString &phone) const
{
    return phoneIdentifierOf(code, phone);
}

QString AuthKit::phoneIdentifierOf(const QString &code, const QString &phone)
{
    // Only the ends of the phone text are trimmed; spaces inside it stay, and the later check
    // counts digits alone.
    return code + u' ' + phone.trimmed();
}

bool AuthKit::hasModuleFile(const QString &relativePath) const
{
    // Uses the same /app/ resource root as moduleFileUrl, once as a file path and once as a URL;
    // the two must stay in step, or the file found is not the one loaded.
    return QFile::exists(QStringLiteral(":/app/") + relativePath);
}

QUrl AuthKit::moduleFileUrl(const QString &relativePath) const
{
    return QUrl(QStringLiteral("qrc:/app/") + relativePath);
}

bool AuthKit::isSupportedDialCode(const QString &code)
{
    return code == authIndiaCode;
}

QString AuthKit::nationalPhoneDigits(const QString &text) const
{
    // The text's own length as the limit means that nothing is cut.
    const QString digits = asciiDigits(text, text.size());
    constexpr qsizetype nationalLength = 10;
    // Tested on the text, because the plus sign is already gone from the digits. The written "+91"
    // settles it, so its two digits go whatever the length of the rest.
    if (text.trimmed().startsWith(QStringLiteral("+91")))
        return digits.mid(2);
    // Without the plus, "91" may be the start of the number itself, so the length decides:
    // "911234567890" has 12 digits and gives "1234567890", while "9123456789" has 10 and stays
    // whole.
    if (digits.size() == nationalLength + 2 && digits.startsWith(QStringLiteral("91")))
        return digits.mid(2);
    if (digits.size() == nationalLength + 1 && digits.startsWith(u'0'))
        return digits.mid(1);
    return digits;
}

std::optional<QString> AuthKit::phoneIdentifierMessage(const QString &identifier)
{
    // Has to run first: "+915 123" also starts with "+91" and would otherwise be measured as an
    // Indian number.
    if (auto message = unsupportedCountryMessage(identifier))
        return message;
    const QString trimmed = identifier.trimmed();
    if (!trimmed.startsWith(authIndiaCode) || trimmed.contains(u'@'))
        return std::nullopt;
    // Skips the code so that its own 9 and 1 are not counted: "+91 12345 67890" leaves ten digits
    // and passes. The limit is wide enough for an overlong number to be noticed.
    if (asciiDigits(QStringView(trimmed).mid(authIndiaCode.size()), trimmed.size()).size() != 10)
        return QStringLiteral("Please enter a valid 10-digit phone number");
    return std::nullopt;
}

std::optional<QString> AuthKit::unsupportedCountryMessage(const QString &identifier)
{
    const QString trimmed = identifier.trimmed();
    if (!trimmed.startsWith(u'+') || trimmed.contains(u'@'))
        return std::nullopt;
    const qsizetype space = trimmed.indexOf(u' ');
    // Without a space the first three characters stand for the code: "+911234567890" gives "+91"
    // and passes, "+441234" gives "+44" and is refused. With a space the code may have any length,
    // as in "+1 555".
    const QString code = space < 0 ? trimmed.left(authIndiaCode.size()) : trimmed.left(space);
    if (isSupportedDialCode(code))
        return std::nullopt;
    return QStringLiteral("Only Indian (+91) phone numbers are supported.");
}
