/*
 * Keeps a paged, searchable list of sellers and turns it into rows for a QML view. Search text
 * goes through setQuery into the paging base, which loads pages with the fetch function given at
 * construction; delivered states come back to showRows, which rebuilds the row model. A delete
 * shares that same state with the paging, so it changes only its own two fields and then asks for
 * the first page again.
 */
#include "features/sellers/presentation/cubits/seller_listing_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/sellers/domain/repositories/sellers_repository.h"
#include "platform/async/detach.h"
#include "platform/state/expected_failure.h"

#include <stdexcept>

namespace SellerListingDetail {

// A failed page load, whose message the list shows.
class SellerPageFailure : public std::runtime_error, public ExpectedFailure
{
public:
    explicit SellerPageFailure(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// A failed answer leaves as an exception, because the return type has room for a page only. The
// parameters are taken by value so that they live in the coroutine frame across the wait.
QCoro::Task<ListPage<Seller>> fetchPage(std::shared_ptr<SellersRepository> repository,
                                        QString search, PageRequest request)
{
    auto call = repository->getSellers(request.cursor, std::move(search));
    const Either<Failure, PaginatedSellers> result = co_await std::move(call);
    if (result.isLeft())
        throw SellerPageFailure(result.leftValue().message);
    const PaginatedSellers &page = result.rightValue();
    co_return ListPage<Seller>{
        .rows = page.sellers, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}

} // namespace SellerListingDetail

// The numbers are positions in roleNames(): 1 is "fullName", 5 is "shopName". Both lists must
// change together, or values appear under the wrong role. A new role needs its own case, since the
// default answers with isActive.
QVariant SellerRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return id;
    case 1:
        return fullName;
    case 2:
        return initials;
    case 3:
        return phone;
    case 4:
        return email;
    case 5:
        return shopName;
    default:
        return isActive;
    }
}

SellerListingCubit::SellerListingCubit(QObject *parent)
    : SellerListingCubit(sl<SellersRepository>(), parent)
{
}

// The fetch function captures its own copy of the shared pointer. Bases are initialized before
// members, so that copy exists before m_repository moves the parameter away.
SellerListingCubit::SellerListingCubit(std::shared_ptr<SellersRepository> repository,
                                       QObject *parent)
    : PagedListing(
          SellerListingState(),
          [repository](QString search, PageRequest request) {
              return SellerListingDetail::fetchPage(repository, std::move(search), request);
          },
          [](const Seller &seller) { return seller.id; }, parent)
    , m_repository(std::move(repository))
    , m_rows(new ListModel<SellerRow>(this))
    , m_search(new SearchTextCubit(this))
{
    m_rows->setPager(this);
    listen(this, [this](const SellerListingState &delivered) { showRows(delivered); });
    m_search->listen(this, [this](const SearchTextState &searched) {
        // Trimmed, so that "ravi " and "ravi" ask for the same text.
        detachReported(setQuery(searched.query.trimmed()));
    });
}

SellerListingCubit::~SellerListingCubit() = default;

void SellerListingCubit::load()
{
    detachReported(reloadFirstPage());
}

QCoro::Task<bool> SellerListingCubit::deleteSeller(QString sellerId)
{
    // Taken before the wait, because the cubit can be destroyed while the call runs; after it no
    // member may be touched until this is checked.
    const auto alive = guard();
    const auto repository = m_repository;
    SellerListingState deleting = state();
    deleting.deleteStatus = ActionStatus::Loading;
    deleting.deleteErrorMessage.clear();
    emitState(std::move(deleting));
    auto call = repository->deleteSeller(std::move(sellerId));
    const Either<Failure, bool> result = co_await std::move(call);
    if (!alive)
        co_return false;
    // The state is read afresh, since rows or query may have changed during the wait; emitting the
    // earlier copy would bring the old ones back.
    SellerListingState done = state();
    done.deleteStatus = result.isLeft() ? ActionStatus::Failure : ActionStatus::Success;
    done.deleteErrorMessage = result.isLeft() ? result.leftValue().message : QString();
    emitState(std::move(done));
    if (result.isLeft())
        co_return false;
    // Reached only after a successful delete. The reload is detached, so the caller gets true
    // without waiting for the new page.
    detachReported(reloadFirstPage(true));
    co_return true;
}

void SellerListingCubit::remove(const QString &sellerId)
{
    detachReported(removeSeller(sellerId));
}

// Drops the bool of deleteSeller; the view learns the outcome from deleteStatus and
// deleteErrorMessage.
QCoro::Task<void> SellerListingCubit::removeSeller(QString sellerId)
{
    auto call = deleteSeller(std::move(sellerId));
    co_await std::move(call);
}

QVariant SellerListingCubit::sellerValue(const QString &sellerId) const
{
    for (const Seller &seller : state().rows) {
        if (seller.id == sellerId)
            return QVariant::fromValue(seller);
    }
    return {};
}

void SellerListingCubit::showRows(const SellerListingState &delivered)
{
    QList<SellerRow> rows;
    rows.reserve(delivered.rows.size());
    for (const Seller &seller : delivered.rows) {
        // An absent, empty or blank shop name ends up as "N/A" below, while " Main " becomes
        // "Main".
        const QString shop = seller.shopName.value_or(QString()).trimmed();
        rows.append({.id = seller.id,
                     .fullName = seller.fullName(),
                     .initials = seller.initials(),
                     .phone = seller.phone,
                     .email = seller.email,
                     .shopName = shop.isEmpty() ? QStringLiteral("N/A") : shop,
                     .isActive = seller.isActive});
    }
    m_rows->setRows(std::move(rows));
}

QString SellerListingCubit::errorMessage() const
{
    // No error gives an empty text, and an error without words gives the translated one, so an
    // empty result means that no load error is held.
    const std::optional<QString> &reason = state().paging.error;
    if (!reason)
        return {};
    return reason->isEmpty() ? AppLocalizations::tr(QStringLiteral("sellers_error")) : *reason;
}
