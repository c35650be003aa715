#pragma once

#include "dev_request.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

class DemoStore;

// A request's idempotency key and what it is bound to. A key belongs to the user who sent it
// and to the route and record it was sent to: the same key from another user, or on another
// route, is another key. The body it came with is kept as a digest, so a reuse with a changed
// body is told from a retry of the same request.
struct IdempotencyKey
{
    QString key;    // as sent; empty: the request has none
    QString userId; // the signed-in user's id
    QString route;  // "POST /orders shop 1": the method, the path and the record it acts on
    QByteArray bodyDigest;

    // The request's key (the Idempotency-Key header unless `key` is given), bound to the user
    // of its bearer token and to its method and path, with `scope` added to the route (the
    // shop it acts in, when the path does not name it).
    // Members named in `stamps` (top-level ones the client sets afresh on every send, such as
    // a sale's "orderTime") are left out of the body's digest.
    static IdempotencyKey of(const DevRequest &request, const QString &scope = {},
                             const std::optional<QString> &key = std::nullopt,
                             const QStringList &stamps = {});
    // A key bound to the given user, route and body, for callers without a request.
    static IdempotencyKey forBody(const QString &key, const QString &userId, const QString &route,
                                  const QJsonValue &body);

    bool isEmpty() const { return key.isEmpty(); }
};

// The keys the stand-in has answered, in the "idempotencyKeys" collection: for each, the id of
// the record its first request made.
namespace IdempotencyKeys {

inline const QString collection = QStringLiteral("idempotencyKeys");

struct Seen
{
    std::optional<QString> resultId;    // the same request was answered before: its record
    std::optional<DevResponse> refusal; // the key was used before with another body
};

// Nothing set for a key not seen before (or no key): the request goes ahead.
Seen lookup(const DemoStore &store, const IdempotencyKey &key);
// Records the key's first result. Run it inside the store change that books the result, so
// a restart finds both or neither. True for an empty key.
bool remember(DemoStore &store, const IdempotencyKey &key, const QString &resultId);
// 422: the key was sent before with another request.
DevResponse reusedWithOtherBody();
// 409: the key's first request made a record that has been deleted since. A key answers one way
// for its whole life, so a retry never makes the record a second time.
DevResponse resultDeleted();

} // namespace IdempotencyKeys
