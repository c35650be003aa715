/*
 * Builds the three cubits behind the invoices screen and turns the listing's summary into display
 * texts. The listing is handed the filters and the search, so a choice made in either reaches it
 * without passing through this class. The figures are not stored here: each getter reads the
 * listing's current state, and summaryChanged tells the view to read them again.
 */
#include "features/invoices/presentation/cubits/invoices_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/invoices/domain/repositories/invoices_repository.h"
#include "features/invoices/presentation/cubits/invoice_filters_cubit.h"
#include "features/invoices/presentation/cubits/invoice_listing_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

#include <cmath>

// Delegates to the other constructor, which takes the repository from its caller instead.
InvoicesPageModel::InvoicesPageModel(QObject *parent)
    : InvoicesPageModel(sl<InvoicesRepository>(), parent)
{
}

// The listing needs the finished filters and search, so m_filters and m_search must stay declared
// before m_listing: members are initialised in the order of their declaration.
InvoicesPageModel::InvoicesPageModel(std::shared_ptr<InvoicesRepository> repository,
                                     QObject *parent)
    : QObject(parent)
    , m_filters(new InvoiceFiltersCubit(this))
    , m_search(new SearchTextCubit(this))
    , m_listing(new InvoiceListingCubit(m_filters, m_search, std::move(repository), this))
{
    // Relays the listing's signal, as the figure properties notify through summaryChanged and
    // would otherwise keep their old text in the view.
    connect(m_listing, &CubitBase::shownTextsChanged, this, [this] { emit summaryChanged(); });
}

InvoicesPageModel::~InvoicesPageModel()
{
    // The listing is closed first because it uses the other two. All three still exist here: as
    // children of this object they are deleted later, in QObject's destructor.
    m_listing->close();
    m_search->close();
    m_filters->close();
}

void InvoicesPageModel::start()
{
    // Not awaited: the first load runs on while the screen is already up.
    detach(m_listing->loadInitialData());
}

QString InvoicesPageModel::shortRupees(double amount)
{
    // The size picks the unit and the signed amount is printed, so -150000 is shortened like its
    // positive twin and gives "₹-1.5L".
    const double size = std::abs(amount);
    if (size >= 100000)
        return QStringLiteral("₹") + QString::number(amount / 100000, 'f', 1) + u'L';
    if (size >= 1000)
        return QStringLiteral("₹") + QString::number(amount / 1000, 'f', 1) + u'K';
    return QStringLiteral("₹") + QString::number(amount, 'f', 0);
}

bool InvoicesPageModel::hasSummary() const
{
    return m_listing->state().summary.has_value();
}

QString InvoicesPageModel::totalInvoicesText() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? QString::number(summary->totalInvoices) : QStringLiteral("--");
}

QString InvoicesPageModel::paidCountText() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? QString::number(summary->paidCount) : QStringLiteral("--");
}

QString InvoicesPageModel::revenueText() const
{
    const auto &summary = m_listing->state().summary;
    return summary ? shortRupees(summary->totalRevenue) : QStringLiteral("--");
}

QString InvoicesPageModel::headerLine() const
{
    // One sentence with two counts, so missing figures become 0 here and not the "--" of the
    // single figures.
    const auto &summary = m_listing->state().summary;
    return AppLocalizations::trArgs(
        QStringLiteral("invoices_header_counts"),
        {{QStringLiteral("total"), QString::number(summary ? summary->totalInvoices : 0)},
         {QStringLiteral("pending"), QString::number(summary ? summary->pendingCount : 0)}});
}
