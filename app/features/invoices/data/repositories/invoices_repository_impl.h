/*
 * Declares the repository that answers the invoice calls by pairing a remote data source with the
 * session, both shared with whoever else holds them.
 */
#pragma once

#include "features/invoices/domain/repositories/invoices_repository.h"

#include <memory>

// Forward declarations are enough for the shared_ptr members; the .cpp includes the data source's
// full type, which it calls.
class AuthLocalProvider;
class InvoicesRemoteDataSource;

// InvoicesRepository over the remote data source, for the session's active shop read at each
// call.
class InvoicesRepositoryImpl : public InvoicesRepository
{
public:
    InvoicesRepositoryImpl(std::shared_ptr<InvoicesRemoteDataSource> remote,
                           std::shared_ptr<AuthLocalProvider> session);

    QCoro::Task<Either<Failure, PaginatedInvoices>>
    getInvoices(std::optional<QString> cursor, InvoiceFilters filters, QString search) override;
    QCoro::Task<Either<Failure, InvoiceSummary>> getInvoiceSummary() override;
    QCoro::Task<Either<Failure, Invoice>> getInvoiceById(QString id) override;
    QCoro::Task<Either<Failure, InvoiceReturn>>
    returnInvoice(QString orderId, std::optional<QString> reason) override;

private:
    std::shared_ptr<InvoicesRemoteDataSource> m_remote;
    // Kept instead of a shop id, so a change of shop takes effect from the next call.
    std::shared_ptr<AuthLocalProvider> m_session;
};
