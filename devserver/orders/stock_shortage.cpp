/*
 * Checks a bill's lines against the stock of the tracked products, adding up the quantity per
 * product first, and answers none or a 422 that lists the products that fall short.
 */
#include "orders/stock_shortage.h"

#include "demo_store.h"
#include "envelope.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace {

// Stock is kept to the gram: a line that takes exactly what is left is not short.
constexpr double gram = 0.0005;

QString unitSuffix(const QString &unit)
{
    static const QHash<QString, QString> suffixes{{QStringLiteral("KG"), QStringLiteral(" kg")},
                                                  {QStringLiteral("LITER"), QStringLiteral(" l")},
                                                  {QStringLiteral("ML"), QStringLiteral(" ml")},
                                                  {QStringLiteral("METER"), QStringLiteral(" m")}};
    // A unit not listed gives an empty suffix, so the text reads "only 3 left".
    return suffixes.value(unit);
}

QString shortageText(const QString &name, double available, const QString &unit)
{
    if (available <= gram)
        return QStringLiteral("%1 is out of stock").arg(name);
    // Three decimals are kept, and 'g' drops trailing zeros: 2.3456 shows as 2.346 and 2.5 stays
    // 2.5.
    const double rounded = std::round(available * 1000) / 1000;
    return QStringLiteral("%1: only %2%3 left")
        .arg(name, QString::number(rounded, 'g', 12), unitSuffix(unit));
}

} // namespace

namespace StockShortage {

std::optional<DevResponse> refusal(const DemoStore &store, const QJsonArray &lines)
{
    // The hash has no fixed order, so this list keeps the products in the order of the bill; the
    // first short one supplies the headline message.
    QStringList order;
    QHash<QString, double> wanted;
    for (const QJsonValue &value : lines) {
        const QJsonObject line = value.toObject();
        const QString productId = DemoStore::idText(line.value(u"id"));
        if (!wanted.contains(productId))
            order.append(productId);
        // Two lines of 3 against a stock of 5 would each pass alone; summed to 6 they are short.
        wanted[productId] += line.value(u"quantity").toDouble();
    }
    QJsonArray shortages;
    for (const QString &productId : std::as_const(order)) {
        const std::optional<QJsonObject> product = store.get(QStringLiteral("products"), productId);
        // A product that is unknown or not tracked is passed over, not refused.
        if (!product || !product->value(u"manageInventory").toBool(true))
            continue;
        // Stock below zero counts as 0, so the answer does not report a negative amount left.
        const double available = std::max(0.0, product->value(u"currentStock").toDouble());
        if (wanted.value(productId) <= available + gram)
            continue;
        const QString name = product->value(u"name").toString();
        shortages.append(
            QJsonObject{{QStringLiteral("productId"), productId},
                        {QStringLiteral("productName"), name},
                        {QStringLiteral("available"), std::round(available * 1000) / 1000},
                        {QStringLiteral("message"),
                         shortageText(name, available, product->value(u"unit").toString())}});
    }
    if (shortages.isEmpty())
        return std::nullopt;
    DevResponse response = Envelope::error(
        422, shortages.first().toObject().value(u"message").toString(),
        QJsonObject{{QStringLiteral("product"), QStringLiteral("Not enough stock")}});
    response.body.insert(QStringLiteral("shortages"), shortages);
    return response;
}

} // namespace StockShortage
