/*
 * Joins the invoice repository, the filters and the search text into the shared FilteredListing,
 * which does the loading. What is added here is the invoice's id as the key, a refresh whenever
 * the customer book changes, and the error text for this list.
 */
#include "features/invoices/presentation/cubits/invoice_listing_cubit.h"

#include "core/localization/app_localizations.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/invoices/presentation/cubits/invoice_filters_cubit.h"

InvoiceListingCubit::InvoiceListingCubit(InvoiceFiltersCubit *filters, SearchTextCubit *search,
                                         std::shared_ptr<InvoicesRepository> repository,
                                         QObject *parent)
    : FilteredListing(
          filters, search, std::move(repository),
          [](const Invoice &invoice) { return invoice.id; }, parent)
{
    // A payment on a customer's ledger settles their unpaid invoices: their dues are read again.
    follow(connect(&CustomerBookChanges::instance(), &CustomerBookChanges::changed, this,
                   [this] { detach(refresh()); }));
}

InvoiceListingCubit::~InvoiceListingCubit() = default;

void InvoiceListingCubit::reload()
{
    // refresh() gives a task; detached, it lets the view call this without waiting.
    detach(refresh());
}

QString InvoiceListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    // The invoice list's own message goes along as the second argument, next to the error itself.
    return actionErrorText(error, AppLocalizations::tr(QStringLiteral("error_loading_invoices")));
}
