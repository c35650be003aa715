/*
 * Looks for another customer of the same shop with the same phone number, comparing only the
 * digits of both in one pass over the stored customers. The first match becomes a 409 answer that
 * names that customer.
 */
#include "customers/customer_phones.h"

#include "demo_store.h"
#include "envelope.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QString digitsOf(const QString &phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

} // namespace

namespace CustomerPhones {

std::optional<DevResponse> taken(const DemoStore &store, const QString &shopId,
                                 const QString &phone, const QString &exceptId)
{
    const QString wanted = digitsOf(phone);
    // Without this, a text holding no digits would match a stored phone that holds none either.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const QJsonValue &value : store.list(QStringLiteral("customers"))) {
        const QJsonObject customer = value.toObject();
        const QString id = DemoStore::idText(customer.value(u"id"));
        // An update passes the customer's own id as exceptId; a create leaves it empty, so that no
        // customer with an id is skipped.
        if (DemoStore::idText(customer.value(u"shopId")) != shopId || id == exceptId ||
            digitsOf(customer.value(u"phone").toString()) != wanted)
            continue;
        const QString name = customer.value(u"name").toString();
        const QString message =
            QStringLiteral("%1 already has the phone number %2").arg(name, wanted);
        DevResponse refusal = Envelope::error(409, message, {{QStringLiteral("phone"), message}});
        refusal.body.insert(QStringLiteral("existing"),
                            QJsonObject{{QStringLiteral("id"), customer.value(u"id")},
                                        {QStringLiteral("name"), name},
                                        {QStringLiteral("phone"), customer.value(u"phone")}});
        return refusal;
    }
    return std::nullopt;
}

} // namespace CustomerPhones
