#pragma once

#include "core/network/failures.h"
#include "features/sellers/domain/entities/seller.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <optional>

// The sellers of the owner's shops on the service. Without a shop to name (none given and no
// active shop) a call sends nothing and fails with the "no shop selected" text.
class SellersRepository
{
public:
    virtual ~SellersRepository() = default;

    // One page (8 sellers) of the active shop, the search trimmed; a cursor from the page before.
    virtual QCoro::Task<Either<Failure, PaginatedSellers>> getSellers(std::optional<QString> cursor,
                                                                      QString search) = 0;
    // Creates the seller in the shop (the active one when none is given); the body holds the
    // names, the phone, the e-mail and the password.
    virtual QCoro::Task<Either<Failure, bool>> addSeller(Seller seller, QString password,
                                                         std::optional<QString> shopId) = 0;
    // Changes the names, the e-mail, the active flag and, when given, the password; the seller
    // then works in that shop.
    virtual QCoro::Task<Either<Failure, bool>>
    updateSeller(Seller seller, std::optional<QString> password, std::optional<QString> shopId) = 0;
    // Deletes a seller of the active shop.
    virtual QCoro::Task<Either<Failure, bool>> deleteSeller(QString sellerId) = 0;
};
