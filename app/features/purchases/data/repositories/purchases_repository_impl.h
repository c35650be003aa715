#pragma once

#include "features/purchases/domain/repositories/purchases_repository.h"
#include "platform/http/http_request.h"

#include <memory>

class AuthLocalProvider;
class PurchasesRemoteDataSource;

// PurchasesRepository over the remote data source, for the session's active shop read at each
// call.
class PurchasesRepositoryImpl : public PurchasesRepository
{
public:
    PurchasesRepositoryImpl(std::shared_ptr<PurchasesRemoteDataSource> remote,
                            std::shared_ptr<AuthLocalProvider> session);

    QCoro::Task<Either<Failure, PaginatedSuppliers>>
    getSuppliers(QString search, int limit, std::optional<QString> cursor) override;
    QCoro::Task<Either<Failure, Supplier>> getSupplierDetails(QString supplierId) override;
    QCoro::Task<Either<Failure, bool>> addSupplier(Supplier supplier) override;
    QCoro::Task<Either<Failure, bool>> updateSupplier(Supplier supplier) override;
    QCoro::Task<Either<Failure, QString>> deleteSupplier(QString supplierId) override;
    QCoro::Task<Either<Failure, PaginatedPurchaseOrders>>
    getPurchaseOrders(std::optional<QString> cursor, PurchaseOrderStatus status) override;
    QCoro::Task<Either<Failure, PurchaseSummary>> getPurchaseSummary() override;
    QCoro::Task<Either<Failure, PurchaseOrder>> getPurchaseOrderDetails(QString orderId) override;
    QCoro::Task<Either<Failure, bool>> addPurchaseOrder(AddPurchaseOrderParams params) override;
    QCoro::Task<Either<Failure, bool>> receivePurchaseOrderItems(QString orderId,
                                                                 QList<ReceivedLine> lines,
                                                                 QString receiptKey) override;
    QCoro::Task<Either<Failure, bool>> cancelPurchaseOrder(QString orderId) override;

    // The request bodies, members in the service's order. A new supplier leaves its empty
    // optional fields out; an update sends them, so that an edit can clear a field.
    static HttpBody supplierCreateBody(const Supplier &supplier);
    static HttpBody supplierUpdateBody(const Supplier &supplier);
    // "expectedAt" in UTC with milliseconds; quantities and costs as whole numbers when whole,
    // else as the decimals the user confirmed.
    static HttpBody orderBody(const AddPurchaseOrderParams &params);
    static HttpBody receiveBody(const QList<ReceivedLine> &lines);

private:
    std::shared_ptr<PurchasesRemoteDataSource> m_remote;
    std::shared_ptr<AuthLocalProvider> m_session;
};
