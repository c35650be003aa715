/*
 * Recognises a request that is sent again, so that its handler can return the first result instead
 * of doing the work twice. A key is built from the request, its user, its route and a digest of
 * its body; lookup compares it with the stored entries, and remember adds an entry once there is a
 * result. Callers need to look up before they do the work and remember afterwards, because
 * remember itself does not check for an earlier entry.
 */
#include "keys/idempotency_keys.h"

#include "auth/jwt_tokens.h"
#include "demo_store.h"
#include "envelope.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Objects keep their members sorted, so equal bodies give equal text whatever their order or
// spacing on the wire.
QByteArray idempotencyDigest(const QJsonValue &body)
{
    // Stays empty for an undefined body, so requests without one share a digest. A bare value is
    // wrapped in an array because QJsonDocument takes only an object or an array at its top; null
    // thus becomes [null], distinct from no body.
    QByteArray text;
    if (body.isObject())
        text = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    else if (body.isArray())
        text = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    else if (!body.isUndefined())
        text = QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact);
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

QString idempotencyUserOf(const DevRequest &request)
{
    // The user id comes from the verified token's claims. A missing header, another scheme or a
    // token that fails verification gives an empty id, not an error.
    const QByteArray authorization = request.header("Authorization").trimmed();
    if (!authorization.startsWith("Bearer "))
        return {};
    const auto claims = JwtTokens::verify(QString::fromLatin1(authorization.mid(7).trimmed()));
    return claims ? DemoStore::idText(claims->value(QStringLiteral("userId"))) : QString();
}

} // namespace

IdempotencyKey IdempotencyKey::of(const DevRequest &request, const QString &scope,
                                  const std::optional<QString> &key, const QStringList &stamps)
{
    QJsonValue body = request.jsonValue();
    if (body.isObject() && !stamps.isEmpty()) {
        // This is a copy, so the request keeps its stamps for the handler and only the digest goes
        // without them.
        QJsonObject members = body.toObject();
        for (const QString &stamp : stamps)
            members.remove(stamp);
        body = members;
    }
    // With method POST, path /orders and scope "shop 1" this gives "POST /orders shop 1".
    QString route = QString::fromLatin1(request.methodName) + u' ' + request.path;
    if (!scope.isEmpty())
        route += u' ' + scope;
    // A key passed in wins even when it is empty, which turns the check off for this request; only
    // the header's value is trimmed.
    return {.key = key.value_or(QString::fromUtf8(request.header("Idempotency-Key")).trimmed()),
            .userId = idempotencyUserOf(request),
            .route = route,
            .bodyDigest = idempotencyDigest(body)};
}

IdempotencyKey IdempotencyKey::forBody(const QString &key, const QString &userId,
                                       const QString &route, const QJsonValue &body)
{
    return {.key = key, .userId = userId, .route = route, .bodyDigest = idempotencyDigest(body)};
}

namespace IdempotencyKeys {

Seen lookup(const DemoStore &store, const IdempotencyKey &key)
{
    if (key.isEmpty())
        return {};
    // User, key and route have to match before the body is looked at. A differing body therefore
    // ends in a refusal and does not pass as a new key.
    for (const QJsonValue &value : store.list(collection)) {
        const QJsonObject seen = value.toObject();
        if (seen.value(u"key").toString() != key.key ||
            seen.value(u"userId").toString() != key.userId ||
            seen.value(u"route").toString() != key.route)
            continue;
        if (seen.value(u"bodyDigest").toString().toLatin1() != key.bodyDigest)
            return {.refusal = reusedWithOtherBody()};
        // The id is returned as stored, without checking that the record still exists;
        // resultDeleted() is the answer for when it does not.
        return {.resultId = seen.value(u"resultId").toString()};
    }
    return {};
}

bool remember(DemoStore &store, const IdempotencyKey &key, const QString &resultId)
{
    if (key.isEmpty())
        return true;
    // False when the store hands back nothing for the insert, so the caller can tell that the key
    // was not recorded.
    return store
        .insert(collection,
                QJsonObject{{QStringLiteral("key"), key.key},
                            {QStringLiteral("userId"), key.userId},
                            {QStringLiteral("route"), key.route},
                            {QStringLiteral("bodyDigest"), QString::fromLatin1(key.bodyDigest)},
                            {QStringLiteral("resultId"), resultId}})
        .has_value();
}

DevResponse reusedWithOtherBody()
{
    return Envelope::error(
        422, QStringLiteral("This request was already sent with other details (the same "
                            "Idempotency-Key with a different body); nothing was saved"));
}

DevResponse resultDeleted()
{
    return Envelope::error(
        409, QStringLiteral("This request was already carried out and what it made has been "
                            "deleted since; nothing was saved"));
}

} // namespace IdempotencyKeys
