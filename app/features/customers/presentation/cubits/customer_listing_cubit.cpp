/*
 * Ties the paged listing to the customer book: the base class gets the filters, the search, the
 * repository and the way to key a customer by its id. A change announced by CustomerBookChanges
 * and a call from the view both lead to the same refresh.
 */
#include "features/customers/presentation/cubits/customer_listing_cubit.h"

#include "features/customers/domain/customer_book_changes.h"
#include "features/customers/presentation/cubits/customer_filters_cubit.h"

CustomerListingCubit::CustomerListingCubit(CustomerFiltersCubit *filters, SearchTextCubit *search,
                                           std::shared_ptr<CustomersRepository> repository,
                                           QObject *parent)
    : FilteredListing(
          filters, search, std::move(repository),
          [](const Customer &customer) { return customer.id; }, parent)
{
    // The announcing object is a shared instance that is not owned here. Its signal has no one to
    // await the refresh, so the task is detached.
    follow(connect(&CustomerBookChanges::instance(), &CustomerBookChanges::changed, this,
                   [this] { detach(refresh()); }));
}

CustomerListingCubit::~CustomerListingCubit() = default;

void CustomerListingCubit::reload()
{
    detach(refresh());
}

QString CustomerListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, QStringLiteral("Failed to load customers"));
}
