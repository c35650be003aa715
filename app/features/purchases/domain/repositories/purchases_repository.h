#pragma once

#include "core/network/failures.h"
#include "features/purchases/domain/entities/purchase_order.h"
#include "features/purchases/domain/entities/supplier.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One line of a new order as it is sent: the quantity the user confirmed, whole or not.
struct AddPurchaseOrderItemParams
{
    qint64 productId = 0;
    double quantity = 0;
    double unitCost = 0;

    bool operator==(const AddPurchaseOrderItemParams &) const = default;
};

// A new purchase order. The sync id is made once for the order and sent again with every retry,
// so that the service books one order however often the save is sent.
struct AddPurchaseOrderParams
{
    qint64 supplierId = 0;
    QDateTime expectedAt; // local time
    QString notes;
    QString syncId;
    QList<AddPurchaseOrderItemParams> items;

    bool operator==(const AddPurchaseOrderParams &) const = default;
};

// One line of a receipt: the order line and the units that arrived.
struct ReceivedLine
{
    QString purchaseOrderItemId;
    double receivedQty = 0;

    bool operator==(const ReceivedLine &) const = default;
};

// The active shop's suppliers and purchase orders. Without an active shop nothing is sent and
// every call fails with the "no shop selected" text. A refused call fails with the service's
// message; a call that got no verdict with the error model's offline or service text.
class PurchasesRepository
{
public:
    virtual ~PurchasesRepository() = default;

    // One page of `limit` suppliers whose name or phone holds `search`; the cursor is the page
    // number as text, none for the first page.
    virtual QCoro::Task<Either<Failure, PaginatedSuppliers>>
    getSuppliers(QString search, int limit, std::optional<QString> cursor) = 0;
    virtual QCoro::Task<Either<Failure, Supplier>> getSupplierDetails(QString supplierId) = 0;
    virtual QCoro::Task<Either<Failure, bool>> addSupplier(Supplier supplier) = 0;
    // Saves the supplier named by its id; optional fields that are empty are sent, so an edit
    // can clear them.
    virtual QCoro::Task<Either<Failure, bool>> updateSupplier(Supplier supplier) = 0;
    // Answers the service's confirmation text; an answer that says it failed is a failure with
    // the service's message.
    virtual QCoro::Task<Either<Failure, QString>> deleteSupplier(QString supplierId) = 0;

    // One page of 8 orders of `status` (all: every order).
    virtual QCoro::Task<Either<Failure, PaginatedPurchaseOrders>>
    getPurchaseOrders(std::optional<QString> cursor, PurchaseOrderStatus status) = 0;
    virtual QCoro::Task<Either<Failure, PurchaseSummary>> getPurchaseSummary() = 0;
    virtual QCoro::Task<Either<Failure, PurchaseOrder>>
    getPurchaseOrderDetails(QString orderId) = 0;
    virtual QCoro::Task<Either<Failure, bool>> addPurchaseOrder(AddPurchaseOrderParams params) = 0;
    // Books the received lines once per receipt key: a retry with the same key books nothing
    // more.
    virtual QCoro::Task<Either<Failure, bool>>
    receivePurchaseOrderItems(QString orderId, QList<ReceivedLine> lines, QString receiptKey) = 0;
    virtual QCoro::Task<Either<Failure, bool>> cancelPurchaseOrder(QString orderId) = 0;
};
