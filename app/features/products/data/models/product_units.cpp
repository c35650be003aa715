/*
 * Maps the unit spellings the client meets to the service's names, and those to the names the form
 * uses. Input is trimmed and lower-cased, then looked up in one fixed table; grams are caught
 * before the lookup because they are the one unit that needs a conversion.
 */
#include "features/products/data/models/product_units.h"

#include <QHash>
#include <QStringList>

namespace {

// Built on the first call and shared afterwards. Keys must be lower case, since toServer looks up
// lowered text; a key with a capital would never match.
const QHash<QString, QString> &serverNamesBySpelling()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> table;
        const auto add = [&table](const QString &server, std::initializer_list<const char *> all) {
            for (const char *spelling : all)
                table.insert(QString::fromLatin1(spelling), server);
        };
        add(QStringLiteral("PIECE"), {"pcs", "piece", "pieces"});
        add(QStringLiteral("KG"), {"kg", "kilogram", "kilograms"});
        add(QStringLiteral("LITER"), {"liter", "litre", "liters", "litres"});
        add(QStringLiteral("ML"), {"ml", "milliliter", "milliliters"});
        add(QStringLiteral("METER"), {"meter", "meters", "m"});
        add(QStringLiteral("PACK"), {"pack", "packs", "pkt", "packet"});
        add(QStringLiteral("BOX"), {"box", "boxes"});
        add(QStringLiteral("DOZEN"), {"dozen", "dozens"});
        add(QStringLiteral("PAIR"), {"pair", "pairs"});
        add(QStringLiteral("OTHER"), {"other"});
        return table;
    }();
    return names;
}

bool isGrams(const QString &lowered)
{
    return lowered == u"g" || lowered == u"gram" || lowered == u"grams";
}

} // namespace

namespace ProductUnits {

ServerUnit toServer(const QString &unit)
{
    const QString lowered = unit.trimmed().toLower();
    // With this factor 500 g at 0.2 each become 0.5 KG at 200, the same total of 100.
    if (isGrams(lowered))
        return {QStringLiteral("KG"), 1000};
    return {serverNamesBySpelling().value(lowered, QStringLiteral("OTHER")), 1};
}

QString formUnit(const QString &unit)
{
    const QString lowered = unit.trimmed().toLower();
    if (isGrams(lowered))
        return QStringLiteral("g");
    // The table has no entry for bottles, so without this case they would come back as "other".
    if (lowered == u"bottle")
        return lowered;
    const QString server = toServer(unit).name;
    if (server == u"PIECE")
        return QStringLiteral("pcs");
    return server.toLower();
}

bool isCountedWhole(const QString &unit)
{
    // These are formUnit's results, not raw spellings: "Pieces" is found because formUnit turns it
    // into "pcs" first.
    static const QStringList whole{QStringLiteral("pcs"),   QStringLiteral("pack"),
                                   QStringLiteral("box"),   QStringLiteral("bottle"),
                                   QStringLiteral("dozen"), QStringLiteral("pair")};
    return whole.contains(formUnit(unit));
}

} // namespace ProductUnits
