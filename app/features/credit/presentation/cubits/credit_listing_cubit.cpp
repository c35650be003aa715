/*
 * Lists credit accounts through the filtered-listing base, giving it the search, the repository
 * and the account id as each row's key, and refreshes when the customer book changes.
 */
#include "features/credit/presentation/cubits/credit_listing_cubit.h"

#include "features/customers/domain/customer_book_changes.h"

CreditListingCubit::CreditListingCubit(SearchTextCubit *search,
                                       std::shared_ptr<CreditRepository> repository,
                                       QObject *parent)
    : FilteredListing(
          nullptr, search, std::move(repository),
          [](const CreditAccount &account) { return account.id; }, parent)
{
    // Each change signalled by the book starts a refresh that nothing here awaits.
    follow(connect(&CustomerBookChanges::instance(), &CustomerBookChanges::changed, this,
                   [this] { detach(refresh()); }));
}

CreditListingCubit::~CreditListingCubit() = default;

void CreditListingCubit::reload()
{
    detach(refresh());
}

QString CreditListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, QStringLiteral("Failed to load credit accounts"));
}
