/*
 * Checks the English and Hindi text tables and the AppLocalizations functions that read them. The
 * first tests guard the data itself: the JSON resources are scanned line by line for repeated
 * keys, then the loaded tables are compared for matching keys, key style and placeholders. The
 * later ones pin the behaviour of lookup, placeholder filling, count texts and chart labels with
 * tables of cases, two of them run as parameterised suites. Many expected values are the real
 * wording, so editing a text in the JSON files can require a change here.
 */
#include "core/localization/app_localizations.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// The case tables further down hold references to these two strings, so they have to live at least
// as long as the tests.
const QString english = QStringLiteral("en");
const QString hindi = QStringLiteral("hi");

// Collects the names between braces as a set, so order and repetition are lost: "{received} of
// {total}" and a text naming total first give the same result. The pattern allows no brace inside
// a name, so a match stays within one pair.
QSet<QString> placeholdersOf(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]*)\\}"));
    QSet<QString> names;
    auto matches = placeholder.globalMatch(text);
    while (matches.hasNext())
        names.insert(matches.next().captured(1));
    return names;
}

// Turns a text into something GoogleTest can stream into a failure message in readable form.
std::string show(const QString &text)
{
    return text.toStdString();
}
} // namespace

// Each language's file names a key once: the table keeps only one of two texts of a key, so a
// key that two changes both added would silently lose a text.
TEST(TextTable, NamesEachKeyOnceInEachLanguage)
{
    // Takes the first quoted name on a line that is followed by a colon. This relies on the files
    // holding one key per line, since a second key on the same line would not be seen.
    static const QRegularExpression keyLine(QStringLiteral("^\\s*\"([^\"]+)\"\\s*:"));
    for (const QString &language : {english, hindi}) {
        QFile file(QStringLiteral(":/localization/texts_%1.json").arg(language));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << show(file.fileName());
        // Counts on the raw lines, because a parsed JSON object no longer shows that a key was
        // there twice.
        QHash<QString, int> seen;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            if (const auto match = keyLine.match(line); match.hasMatch())
                ++seen[match.captured(1)];
        }
        // Ties the line scan to the loaded table: if the pattern missed a key, or the table
        // dropped one, the two sizes would differ.
        EXPECT_EQ(seen.size(), AppLocalizations::keys(language).size()) << show(language);
        // A key written on two lines is counted as 2 here and reported with its language, although
        // the sizes above still agree.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << show(language + u' ' + it.key());
    }
}

TEST(TextTable, HindiHasTheSameKeysExceptSimulateScan)
{
    const QStringList englishList = AppLocalizations::keys(english);
    const QStringList hindiList = AppLocalizations::keys(hindi);
    const QSet<QString> englishKeys(englishList.cbegin(), englishList.cend());
    const QSet<QString> hindiKeys(hindiList.cbegin(), hindiList.cend());
    // The one permitted gap is named exactly, so the test also fails once Hindi gains this text.
    // The lookup case for the English fallback below depends on the gap.
    EXPECT_EQ(englishKeys - hindiKeys, QSet<QString>{QStringLiteral("simulate_scan")});
    // The other direction has no exception: a Hindi key without an English text is an error.
    EXPECT_TRUE((hindiKeys - englishKeys).isEmpty());
}

TEST(TextTable, KeysAreSnakeCaseAndTextsAreSingleLinesWithoutBlanks)
{
    // Lower-case words joined by single underscores, the first starting with a letter.
    // "po_items_received_count" passes; "Nav_home", "nav__home" and "nav_" do not.
    static const QRegularExpression snakeCase(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)*$"));
    for (const QString &language : {english, hindi}) {
        const auto keys = AppLocalizations::keys(language);
        for (const QString &key : keys) {
            // Uses get rather than tr, because tr would replace a missing text with the generic
            // error sentence and so hide the gap.
            const QString text = AppLocalizations::get(key, language);
            EXPECT_TRUE(snakeCase.match(key).hasMatch()) << show(key);
            EXPECT_FALSE(text.trimmed().isEmpty()) << show(language + u' ' + key);
            EXPECT_FALSE(text.contains(u'\n')) << show(language + u' ' + key);
        }
    }
}

TEST(TextTable, HindiTextsKeepTheEnglishPlaceholders)
{
    // The closed list of placeholder names that texts may use. A text with a new name fails until
    // the name is added here, which also catches a misspelling made alike in both languages.
    const QSet<QString> allowed{
        QStringLiteral("count"),      QStringLiteral("price"),    QStringLiteral("rate"),
        QStringLiteral("received"),   QStringLiteral("total"),    QStringLiteral("items"),
        QStringLiteral("month"),      QStringLiteral("amount"),   QStringLiteral("name"),
        QStringLiteral("shop"),       QStringLiteral("order"),    QStringLiteral("customer"),
        QStringLiteral("categories"), QStringLiteral("qty"),      QStringLiteral("unit"),
        QStringLiteral("code"),       QStringLiteral("products"), QStringLiteral("units"),
        QStringLiteral("stock"),      QStringLiteral("orders"),   QStringLiteral("pending"),
        QStringLiteral("min"),        QStringLiteral("percent"),  QStringLiteral("hours"),
        QStringLiteral("label"),      QStringLiteral("revenue"),  QStringLiteral("role"),
        QStringLiteral("minutes"),    QStringLiteral("version"),  QStringLiteral("build"),
        QStringLiteral("date"),       QStringLiteral("number"),   QStringLiteral("seconds"),
        QStringLiteral("message"),    QStringLiteral("path")};
    // Walking the English keys is enough, since Hindi has no key of its own. For "simulate_scan"
    // the Hindi lookup falls back to English, so that text is compared with itself.
    const auto keys = AppLocalizations::keys(english);
    for (const QString &key : keys) {
        const auto inEnglish = placeholdersOf(AppLocalizations::get(key, english));
        const auto inHindi = placeholdersOf(AppLocalizations::get(key, hindi));
        // Sets are compared, so a translation is free to reorder its placeholders but may not
        // drop, add or rename one.
        EXPECT_EQ(inEnglish, inHindi) << show(key);
        EXPECT_TRUE((inEnglish - allowed).isEmpty()) << show(key);
    }
    // The comparison above sees the placeholders at all.
    EXPECT_EQ(
        placeholdersOf(AppLocalizations::get(QStringLiteral("po_items_received_count"), hindi)),
        (QSet<QString>{QStringLiteral("received"), QStringLiteral("total")}));
}

// One lookup with the results expected from both get and tr, which differ only when a key has no
// text in either language.
struct LookupCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char *name;
    QString key;
    QString language;
    // For an unknown key this is the key itself, which lets a caller recognise the miss.
    QString get;
    // For an unknown key this is the generic error sentence in the requested language; an empty
    // key still gives an empty text.
    QString tr;

    // GoogleTest finds this function through the argument's type and prints the short name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const LookupCase &lookup, std::ostream *out) { *out << lookup.name; }
};

class TextLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(TextLookup, FollowsTheLanguageThenEnglishThenTheKey)
{
    const LookupCase &lookup = GetParam();
    EXPECT_EQ(AppLocalizations::get(lookup.key, lookup.language), lookup.get);
    EXPECT_EQ(AppLocalizations::tr(lookup.key, lookup.language), lookup.tr);
}

// The lambda at the end names the tests after their cases, giving for example
// TextTable/TextLookup.FollowsTheLanguageThenEnglishThenTheKey/EnglishText instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P(
    TextTable, TextLookup,
    ::testing::Values(LookupCase{"EnglishText", QStringLiteral("nav_home"), english,
                                 QStringLiteral("Home"), QStringLiteral("Home")},
                      LookupCase{"HindiText", QStringLiteral("select_language"), hindi,
                                 QStringLiteral("भाषा चुनें"), QStringLiteral("भाषा चुनें")},
                      LookupCase{"HindiWithoutTextFallsBackToEnglish",
                                 QStringLiteral("simulate_scan"), hindi,
                                 QStringLiteral("Simulate Scan"), QStringLiteral("Simulate Scan")},
                      LookupCase{"UnknownLanguageIsEnglish", QStringLiteral("nav_home"),
                                 QStringLiteral("fr"), QStringLiteral("Home"),
                                 QStringLiteral("Home")},
                      LookupCase{"UnknownKeyInEnglish", QStringLiteral("no_such_key"), english,
                                 QStringLiteral("no_such_key"),
                                 QStringLiteral("Something went wrong, please try again")},
                      LookupCase{"UnknownKeyInHindi", QStringLiteral("no_such_key"), hindi,
                                 QStringLiteral("no_such_key"),
                                 QStringLiteral("कुछ गलत हो गया, कृपया पुनः प्रयास करें")},
                      LookupCase{"EmptyKey", QString(), hindi, QString(), QString()}),
    [](const ::testing::TestParamInfo<LookupCase> &info) { return info.param.name; });

TEST(TextTable, HasKeyLooksAtBothLanguages)
{
    EXPECT_TRUE(AppLocalizations::hasKey(QStringLiteral("nav_home")));
    // This key has an English text only, so one language is enough for a key to count as known.
    EXPECT_TRUE(AppLocalizations::hasKey(QStringLiteral("simulate_scan")));
    EXPECT_FALSE(AppLocalizations::hasKey(QStringLiteral("no_such_key")));
    EXPECT_FALSE(AppLocalizations::hasKey(QString()));
}

// One text to fill: the key and language select the template, and the values go into it in list
// order.
struct FillCase
{
    const char *name;
    QString key;
    QString language;
    // An ordered list of name and value pairs, not a map, because the order changes the result
    // when a value itself contains a placeholder.
    AppLocalizations::Placeholders values;
    QString expected;

    friend void PrintTo(const FillCase &fill, std::ostream *out) { *out << fill.name; }
};

class PlaceholderFilling : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(PlaceholderFilling, ReplacesEachNameInTheGivenOrder)
{
    const FillCase &fill = GetParam();
    // trArgs and format must agree on these cases, including the one whose key is unknown and is
    // filled as if it were the text.
    EXPECT_EQ(AppLocalizations::trArgs(fill.key, fill.language, fill.values), fill.expected);
    EXPECT_EQ(AppLocalizations::format(fill.key, fill.language, fill.values), fill.expected);
}

// Names are filled one after another over the whole text so far. With qty = "{name}" first and
// name = "Tea" second, the inserted "{name}" is replaced too, giving "Tea added (Tea pack)". With
// name first, that pass is already over when qty brings "{name}" in, so it stays: "Tea added
// ({name} pack)". A placeholder without a value also stays, as "{min}" does, and a value whose
// name is not in the text is ignored.
INSTANTIATE_TEST_SUITE_P(
    TextTable, PlaceholderFilling,
    ::testing::Values(FillCase{"EnglishOrder",
                               QStringLiteral("po_items_received_count"),
                               english,
                               {{QStringLiteral("received"), QStringLiteral("3")},
                                {QStringLiteral("total"), QStringLiteral("5")}},
                               QStringLiteral("3 of 5 items received")},
                      FillCase{"HindiPutsThePlaceholdersTheOtherWayRound",
                               QStringLiteral("po_items_received_count"),
                               hindi,
                               {{QStringLiteral("received"), QStringLiteral("3")},
                                {QStringLiteral("total"), QStringLiteral("5")}},
                               QStringLiteral("5 में से 3 आइटम प्राप्त")},
                      FillCase{"RepeatedPlaceholder",
                               QStringLiteral("pos_stock_price"),
                               english,
                               {{QStringLiteral("price"), QStringLiteral("₹40")},
                                {QStringLiteral("unit"), QStringLiteral("kg")},
                                {QStringLiteral("stock"), QStringLiteral("12.500")}},
                               QStringLiteral("₹40/kg · Stock: 12.500 kg")},
                      FillCase{"UnknownKeyIsFilledToo",
                               QStringLiteral("missing_{count}_key"),
                               english,
                               {{QStringLiteral("count"), QStringLiteral("7")}},
                               QStringLiteral("missing_7_key")},
                      FillCase{"ValueHoldingALaterPlaceholderIsFilled",
                               QStringLiteral("pos_fast_scan_added"),
                               english,
                               {{QStringLiteral("qty"), QStringLiteral("{name}")},
                                {QStringLiteral("name"), QStringLiteral("Tea")},
                                {QStringLiteral("unit"), QStringLiteral("pack")}},
                               QStringLiteral("Tea added (Tea pack)")},
                      FillCase{"ValueHoldingAnEarlierPlaceholderStays",
                               QStringLiteral("pos_fast_scan_added"),
                               english,
                               {{QStringLiteral("name"), QStringLiteral("Tea")},
                                {QStringLiteral("qty"), QStringLiteral("{name}")},
                                {QStringLiteral("unit"), QStringLiteral("pack")}},
                               QStringLiteral("Tea added ({name} pack)")},
                      FillCase{"MissingValuesAndUnusedNames",
                               QStringLiteral("dash_stock_left"),
                               english,
                               {{QStringLiteral("qty"), QStringLiteral("2")},
                                {QStringLiteral("shop"), QStringLiteral("Main")}},
                               QStringLiteral("Only 2 left (min {min})")},
                      FillCase{"QuotedPlaceholder",
                               QStringLiteral("pos_fast_scan_not_found"),
                               hindi,
                               {{QStringLiteral("code"), QStringLiteral("8901234")}},
                               QStringLiteral("\"8901234\" के लिए कोई उत्पाद नहीं मिला")}),
    [](const ::testing::TestParamInfo<FillCase> &info) { return info.param.name; });

TEST(TextTable, ACountSaysOneThingOrSeveralInEachLanguage)
{
    // Only a count of exactly 1 takes the singular key; 0 goes with the plural, "0 items". The
    // Hindi wording is the same for 1 and 12, so there only the number changes.
    const struct
    {
        qint64 count;
        const QString &language;
        // Kept as UTF-8 bytes and decoded with fromUtf8 in the comparison, since Hindi text does
        // not fit Latin-1.
        const char *expected;
    } cases[] = {
        {0, english, "0 items"}, {1, english, "1 item"}, {2, english, "2 items"},
        {1, hindi, "1 आइटम"},    {12, hindi, "12 आइटम"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AppLocalizations::countText(c.count, QStringLiteral("pos_one_item"),
                                              QStringLiteral("pos_n_items"), c.language),
                  QString::fromUtf8(c.expected))
            << c.count << " " << c.language.toStdString();
    }
}

// The home tab's and the reports' order counts, alone or inside a longer text, say "1 order"
// for one, as the screens write them: the count's own text put into the longer one.
TEST(TextTable, OrderCountsOfTheHomeTabAndTheReportsSayOneOrderForOne)
{
    const struct
    {
        // The singular and plural keys form a pair that is handed to countText together.
        const char *oneKey;
        const char *manyKey;
        const char *inKey; // the longer text that holds the count as {orders}, if any
        // The values for the longer text besides {orders}. They are inserted as given, which is
        // why "3 items" stays English in the Hindi results.
        AppLocalizations::Placeholders others;
        // Indexed by the count itself, so the position in the array is the number of orders.
        const char *english[3]; // 0, 1 and 2 orders
        const char *hindi[3];
    } cases[] = {
        {"pos_one_order",
         "pos_n_orders",
         "pos_orders_subtitle",
         {{QStringLiteral("items"), QStringLiteral("3 items")}},
         {"0 orders · 3 items", "1 order · 3 items", "2 orders · 3 items"},
         {"0 ऑर्डर · 3 items", "1 ऑर्डर · 3 items", "2 ऑर्डर · 3 items"}},
        {"dash_one_order",
         "dash_n_orders",
         nullptr,
         {},
         {"0 orders", "1 order", "2 orders"},
         {"0 ऑर्डर", "1 ऑर्डर", "2 ऑर्डर"}},
        {"dash_one_order",
         "dash_orders_chip",
         nullptr,
         {},
         {"0 orders", "1 order", "2 orders"},
         {"0 ऑर्डर", "1 ऑर्डर", "2 ऑर्डर"}},
        {"reports_one_order",
         "reports_n_orders",
         nullptr,
         {},
         {"0 orders", "1 order", "2 orders"},
         {"0 ऑर्डर", "1 ऑर्डर", "2 ऑर्डर"}},
        {"reports_one_order",
         "reports_n_orders",
         "reports_chart_tooltip",
         {{QStringLiteral("label"), QStringLiteral("10 AM")},
          {QStringLiteral("revenue"), QStringLiteral("₹500")}},
         {"10 AM: ₹500 · 0 orders", "10 AM: ₹500 · 1 order", "10 AM: ₹500 · 2 orders"},
         {"10 AM: ₹500 · 0 ऑर्डर", "10 AM: ₹500 · 1 ऑर्डर", "10 AM: ₹500 · 2 ऑर्डर"}},
        {"reports_one_order",
         "reports_n_orders",
         "reports_delivery_summary",
         {{QStringLiteral("revenue"), QStringLiteral("₹500")}},
         {"0 orders · ₹500", "1 order · ₹500", "2 orders · ₹500"},
         {"0 ऑर्डर · ₹500", "1 ऑर्डर · ₹500", "2 ऑर्डर · ₹500"}},
        {"reports_one_order",
         "reports_n_orders",
         "reports_role_orders",
         {{QStringLiteral("role"), QStringLiteral("SELLER")}},
         {"SELLER · 0 orders", "SELLER · 1 order", "SELLER · 2 orders"},
         {"SELLER · 0 ऑर्डर", "SELLER · 1 ऑर्डर", "SELLER · 2 ऑर्डर"}},
        {"supplier_po_count_one",
         "supplier_po_count",
         nullptr,
         {},
         {"0 POs", "1 PO", "2 POs"},
         {"0 खरीद ऑर्डर", "1 खरीद ऑर्डर", "2 खरीद ऑर्डर"}},
    };
    for (const auto &c : cases) {
        for (const QString &language : {english, hindi}) {
            // The bound has to match the size of the expected arrays, which are indexed with this
            // count.
            for (qint64 count = 0; count < 3; ++count) {
                // First the count's own text, for example "1 order" for a count of 1.
                QString text = AppLocalizations::countText(
                    count, QString::fromLatin1(c.oneKey), QString::fromLatin1(c.manyKey), language);
                if (c.inKey) {
                    // A copy, because the same case is used for six combinations of language and
                    // count and must not collect an extra {orders} value each time.
                    AppLocalizations::Placeholders values = c.others;
                    // The finished count text goes in as a value: "1 order" with revenue "₹500"
                    // becomes "1 order · ₹500" in the delivery summary.
                    values.append({QStringLiteral("orders"), text});
                    text = AppLocalizations::trArgs(QString::fromLatin1(c.inKey), language, values);
                }
                // Chooses the row by language and the entry by count; for Hindi and 2 this is the
                // third Hindi text.
                const char *expected = (language == english ? c.english : c.hindi)[count];
                EXPECT_EQ(text, QString::fromUtf8(expected))
                    << (c.inKey ? c.inKey : c.manyKey) << " " << language.toStdString() << " "
                    << count;
            }
        }
    }
}

// Chart labels are matched whole and with their case: "Mon" becomes "सोम", while "mon" and
// "Monday" come back unchanged. Labels such as "10 AM" and "Week 1" pass through as well, so a
// caller can send any of these kinds through the same function.
TEST(TextTable, ChartLabelsTranslateOnlyTheExactWeekdayAndMonthAbbreviations)
{
    const struct
    {
        const char *label;
        const QString &language;
        const char *shown;
    } cases[] = {
        {"Mon", hindi, "सोम"},     {"Sun", hindi, "रवि"},       {"May", hindi, "मई"},
        {"Dec", english, "Dec"},   {"mon", hindi, "mon"},       {"Monday", hindi, "Monday"},
        {"10 AM", hindi, "10 AM"}, {"Week 1", hindi, "Week 1"}, {"", hindi, ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(AppLocalizations::chartLabel(QString::fromUtf8(c.label), c.language),
                  QString::fromUtf8(c.shown))
            << c.label;
    }
}
