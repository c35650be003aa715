/*
 * Builds the customers screen's filters, search and listing and turns the listing's state into
 * texts for the view. The listing reads the other two, so it is made last and closed first. No
 * figure is stored here: each getter reads the listing's current summary, and summaryChanged tells
 * the view to ask again. Nothing is loaded until start runs.
 */
#include "features/customers/presentation/cubits/customers_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/customers/domain/repositories/customers_repository.h"
#include "features/customers/presentation/cubits/customer_filters_cubit.h"
#include "features/customers/presentation/cubits/customer_listing_cubit.h"
#include "features/customers/presentation/widgets/customer_currency_formatter.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

CustomersPageModel::CustomersPageModel(QObject *parent)
    : CustomersPageModel(sl<CustomersRepository>(), parent)
{
}

// The members are initialised in the order the header declares them, so m_filters and m_search
// must stay declared above m_listing, which is given both pointers.
CustomersPageModel::CustomersPageModel(std::shared_ptr<CustomersRepository> repository,
                                       QObject *parent)
    : QObject(parent)
    , m_filters(new CustomerFiltersCubit(this))
    , m_search(new SearchTextCubit(this))
    , m_listing(new CustomerListingCubit(m_filters, m_search, std::move(repository), this))
{
    // The four figure properties share one notify signal, so a single emit makes the view read
    // them all again.
    connect(m_listing, &CubitBase::shownTextsChanged, this, [this] { emit summaryChanged(); });
}

// The three are children of this object and are deleted by QObject's destructor after this body.
// Closing them here, the listing first, happens while all three still exist.
CustomersPageModel::~CustomersPageModel()
{
    m_listing->close();
    m_search->close();
    m_filters->close();
}

void CustomersPageModel::start()
{
    detach(m_listing->loadInitialData());
}

QVariantMap CustomersPageModel::detailExtra(const QString &customerId) const
{
    // Just the rows loaded so far are searched, so a customer on a page not yet fetched gives the
    // empty map.
    for (const Customer &customer : m_listing->state().rows) {
        if (customer.id == customerId)
            return {{QStringLiteral("customer"), QVariant::fromValue(customer)}};
    }
    return {};
}

QString CustomersPageModel::totalCustomersText() const
{
    const auto &summary = m_listing->state().summary;
    // A missing summary differs from a count of zero: the first shows "--", the second "0".
    return summary ? QString::number(summary->totalCustomers) : QStringLiteral("--");
}

QString CustomersPageModel::withBalanceText() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? QString::number(summary->customersWithBalance) : QStringLiteral("--");
}

QString CustomersPageModel::outstandingText() const
{
    const auto &summary = m_listing->state().summary;
    return summary
               ? CustomerCurrencyFormatter::formatCustomerCurrency(summary->totalOutstandingBalance)
               : QStringLiteral("--");
}

QString CustomersPageModel::headerLine() const
{
    const auto &summary = m_listing->state().summary;
    // This sentence needs numbers in its places, so a missing summary counts as 0 here instead of
    // "--".
    return AppLocalizations::trArgs(
        QStringLiteral("customers_header_counts"),
        {{QStringLiteral("total"), QString::number(summary ? summary->totalCustomers : 0)},
         {QStringLiteral("count"), QString::number(summary ? summary->customersWithBalance : 0)}});
}
