/*
 * Serves the customer picker of a checkout: the rows that match the typed query and the customer
 * chosen for the sale. The loaded customers and the choice are kept in the shared
 * PosCheckoutCubit, and the getters read them from there. A selection or a load goes to that
 * cubit, and its state change comes back through showCustomers, which rebuilds the rows and emits
 * customerChanged. Selecting and clearing are held back while the checkout is locked, whereas
 * loading and searching go on.
 */
#include "features/pos/presentation/screen/pos_sale_customer.h"

#include "core/utils/person_initials.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/presentation/screen/pos_sale_checkout.h"
#include "features/pos/presentation/screen/sale_toast_feed.h"
#include "platform/async/detach.h"

#include <algorithm>

PosSaleCustomer::PosSaleCustomer(std::shared_ptr<PosCheckoutCubit> checkout,
                                 const PosSaleCheckout *sale, SaleToastFeed *failures,
                                 QObject *parent)
    : QObject(parent)
    , m_checkout(std::move(checkout))
    , m_sale(sale)
    , m_failures(failures)
    , m_rows(new ListModel<PosCustomerRow>(this))
{
    connect(m_checkout.get(), &CubitBase::stateChanged, this, &PosSaleCustomer::showCustomers);
    // What failed before this screen opened was told then.
    m_loadTold = m_checkout->state().customersStatus;
    m_checkout->listen(this, [this](const PosCheckoutState &state) {
        m_failures->tellNewFailure(m_loadTold, state.customersStatus, state.customersErrorMessage);
    });
    // A due moved or a customer added, edited or deleted elsewhere: the picker shows it.
    connect(&CustomerBookChanges::instance(), &CustomerBookChanges::changed, this,
            &PosSaleCustomer::loadCustomers);
    // A customer added from this sale's picker (or the one the service named as already having
    // the phone typed there) is the sale's customer, and the picker lists it with its due.
    connect(&CustomerBookChanges::instance(), &CustomerBookChanges::addedForSale, this,
            [this](const Customer &added) {
                // A sale on its way or possibly booked keeps the customer it was sent with.
                if (!m_sale->locked())
                    selectAddedCustomer(added);
                // Runs when the sale is locked too: the list is read again even though the
                // selection stays as it was.
                loadCustomers();
            });
    // The connections above report later changes only, so customers the cubit already holds are
    // shown here.
    showCustomers();
}

void PosSaleCustomer::loadCustomers()
{
    // Nothing waits for the load: its result arrives as a state change of the cubit.
    detach(m_checkout->loadCustomers());
}

void PosSaleCustomer::showCustomers()
{
    QList<PosCustomerRow> rows;
    for (const PosCustomer &customer : posFilterCustomers(m_checkout->state().customers, m_query))
        rows.append({customer});
    m_rows->setRows(std::move(rows));
    // Sent on each rebuild, also when only the query changed and the selection is the same.
    emit customerChanged();
}

// Does not check the lock itself, so a caller must do so first.
void PosSaleCustomer::selectAddedCustomer(const Customer &added)
{
    // Held by value, because `known` points into this list while selectCustomer changes the
    // cubit's state.
    const QList<PosCustomer> listed = m_checkout->state().customers;
    const auto known = std::find_if(listed.begin(), listed.end(),
                                    [&](const PosCustomer &c) { return c.id == added.id; });
    // The listed entry is preferred; otherwise one is built from the added record. Its wallet
    // balance starts from an outstandingAmount above zero: 120 goes on as 120, -120 as 0.
    if (known != listed.end())
        m_checkout->selectCustomer(*known);
    else
        m_checkout->selectCustomer(PosCustomer{
            .id = added.id,
            .name = added.name,
            .phone = added.phone,
            .dueAmount = posCustomerBalance(added.dueAmount()),
            .walletBalance = posCustomerBalance(std::max(0.0, added.outstandingAmount))});
}

void PosSaleCustomer::setCustomerQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    // The rows are rebuilt first, so a listener to customerQueryChanged finds them matching the
    // new query.
    showCustomers();
    emit customerQueryChanged();
}

bool PosSaleCustomer::hasCustomer() const
{
    return m_checkout->state().selectedCustomer.has_value();
}

// Empty without a selection; hasCustomer tells that apart from a customer whose name is empty.
QString PosSaleCustomer::customerName() const
{
    const auto &customer = m_checkout->state().selectedCustomer;
    return customer ? customer->name : QString();
}

QString PosSaleCustomer::customerId() const
{
    const auto &customer = m_checkout->state().selectedCustomer;
    return customer ? customer->id : QString();
}

QString PosSaleCustomer::customerInitials() const
{
    const auto &customer = m_checkout->state().selectedCustomer;
    return customer ? personInitials(customer->name) : QString();
}

ActionStatus::Value PosSaleCustomer::customersStatus() const
{
    return m_checkout->state().customersStatus;
}

void PosSaleCustomer::retryCustomers()
{
    m_checkout->reloadFailedCustomers();
}

// An id that is not in the loaded list leaves the selection unchanged.
void PosSaleCustomer::selectCustomer(const QString &customerId)
{
    if (m_sale->locked())
        return;
    for (const PosCustomer &customer : m_checkout->state().customers) {
        if (customer.id == customerId) {
            m_checkout->selectCustomer(customer);
            // Leaves the loop at once, since selecting changes the state whose list it walks.
            return;
        }
    }
}

void PosSaleCustomer::clearCustomer()
{
    if (m_sale->locked())
        return;
    m_checkout->selectCustomer(std::nullopt);
}
