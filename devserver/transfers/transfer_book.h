#pragma once

#include "dev_request.h"
#include "keys/idempotency_keys.h"

#include <QJsonObject>
#include <QString>
#include <optional>

class DemoStore;

// The stand-in's stock transfers between the shops of one owner: the "stockTransfers"
// collection. A transfer is requested, approved and dispatched by its source shop's side and
// received by its destination; each step is taken only from the step before it. Dispatch takes
// the quantities out of the source shop's stock, receive adds them to the destination's product
// of the same SKU, a cancel before dispatch moves nothing and a cancel in transit (by the
// destination) puts them back at the source (into the product they left, else the source's
// product of the same SKU; refused when it has neither). No step takes a product's stock past
// its bound. Each step and its stock changes are one write.
namespace TransferBook {

inline const QString collection = QStringLiteral("stockTransfers");

// Which transfers of `shopId` a call is about: `incoming` only those coming to it, else those
// it sends or receives.
struct Scope
{
    QString shopId;
    bool incoming = false;
};

// GET /stock-transfers: the scope's transfers newest first, with "status" (a status word) when
// given, 10 a page by default.
DevResponse list(const DemoStore &store, const Scope &scope, const DevRequest &request);
// GET /stock-transfers/stats: total, pending, approved, dispatched, completed, cancelled.
QJsonObject stats(const DemoStore &store, const Scope &scope);
// GET /stock-transfers/<id>: 404 for a transfer the shop neither sends nor receives.
DevResponse read(const DemoStore &store, const QString &shopId, const QString &id);
// POST /stock-transfers: "fromShopId", "toShopId" (two different shops of the user, one of them
// the shop of the call), "notes" and "items" [{productId, requestedQty}]: products of the source
// shop that the destination sells under the same SKU, quantities above 0. The key's first
// request creates; a retry of it creates nothing and answers that transfer, and the key with
// another body is refused (422). 201; 422 with the reason.
DevResponse create(DemoStore &store, const QJsonObject &user, const QString &shopId,
                   const IdempotencyKey &key, const QJsonObject &body);

enum class Step { approve, dispatch, receive, cancel };
// PATCH /stock-transfers/<id>/<step> by the shop of the call: 404 for a transfer it neither
// sends nor receives, 403 for the other side's step, 409 with the reason for a step out of
// turn (a repeated one included), for stock the source no longer has, for goods cancelled on
// their way that have no product at the source to go back to, or for a stock the step would
// take past its bound.
DevResponse move(DemoStore &store, const QJsonObject &user, const QString &shopId,
                 const QString &id, Step step);

// Why the shop may not be deleted: 409 naming the transfers to or from it that are still open
// (requested, approved or in transit), whose goods would have no shop to leave from or arrive
// at once it is gone; none when it may. The other shop receives or cancels them first.
std::optional<DevResponse> refusedShopRemoval(const DemoStore &store, const QString &shopId);

// A transfer as the service answers it: with its shops' names, its people's names and totals.
QJsonObject presented(const DemoStore &store, const QJsonObject &transfer);

} // namespace TransferBook
