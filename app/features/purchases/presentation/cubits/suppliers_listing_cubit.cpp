/*
 * Lists suppliers page by page for the current search text and derives summary figures from the
 * loaded rows. A change of the search text sets a new query, and a supplier or order change
 * reloads the first page; both reach fetchPage through the function given to the base class. Each
 * delivered state is then turned into rows of the list model. The service's total for a search
 * travels beside the pages, in a map shared by fetchPage and the cubit. The other figures cover
 * only the rows loaded so far.
 */
#include "features/purchases/presentation/cubits/suppliers_listing_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "features/purchases/domain/purchasing_changes.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

namespace suppliers_listing_detail {
// Works on copies and shared pointers alone, so a fetch still under way needs nothing from the
// cubit itself.
QCoro::Task<ListPage<Supplier>> fetchPage(std::shared_ptr<PurchasesRepository> repository,
                                          std::shared_ptr<QHash<QString, qint64>> totals,
                                          int pageSize, QString search, PageRequest request)
{
    auto call = repository->getSuppliers(search, pageSize, request.cursor);
    const auto answer = co_await std::move(call);
    // A refused answer leaves as an exception, the form in which loadErrorText receives its
    // errors.
    if (answer.isLeft())
        throw ServerException(PurchaseTexts::shownMessage(answer.leftValue().message));
    const PaginatedSuppliers &page = answer.rightValue();
    // Stored under the search text, so totals of different searches do not mix; a later page of
    // the same search replaces the value.
    totals->insert(search, page.total);
    co_return ListPage<Supplier>{
        .rows = page.data, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}
} // namespace suppliers_listing_detail

// Creates the map of totals and passes it on, because the next constructor needs the same map
// twice: in the fetch function for the base class and in m_totals. The base is built before the
// members, so the function could not take it from m_totals.
SuppliersListingCubit::SuppliersListingCubit(SearchTextCubit *search,
                                             std::shared_ptr<PurchasesRepository> repository,
                                             int pageSize, QObject *parent)
    : SuppliersListingCubit(search, std::move(repository), pageSize,
                            std::make_shared<QHash<QString, qint64>>(), parent)
{
}

SuppliersListingCubit::SuppliersListingCubit(SearchTextCubit *search,
                                             std::shared_ptr<PurchasesRepository> repository,
                                             int pageSize,
                                             std::shared_ptr<QHash<QString, qint64>> totals,
                                             QObject *parent)
    : PagedListing(
          SuppliersListingState(),
          [repository, pageSize, totals](QString query, PageRequest request) {
              return suppliers_listing_detail::fetchPage(repository, totals, pageSize,
                                                         std::move(query), std::move(request));
          },
          [](const Supplier &supplier) { return supplier.id; }, parent)
    , m_search(search)
    , m_rows(new ListModel<SupplierRow>(this))
    , m_totals(std::move(totals))
{
    m_rows->setPager(this);
    // The model is filled from the delivered state alone, so its rows keep the state's order and
    // are not changed elsewhere here.
    listen(this, [this](const SuppliersListingState &delivered) {
        QList<SupplierRow> rows;
        rows.reserve(delivered.rows.size());
        for (const Supplier &supplier : delivered.rows)
            rows.append(SupplierRow::of(supplier));
        m_rows->setRows(std::move(rows));
    });
    // A new search text is asked for at once; the search holder's other changes ask nothing.
    m_following = search->listen(this, [this](const SearchTextState &searched) {
        // The holder also reports changes that leave the text as it was; without this check each
        // would start the same query again. The search must not be null when the cubit is built.
        if (searched.query != state().query)
            detach(setQuery(searched.query));
    });
    // Once the closed flag changes, typing in the search no longer starts requests here.
    connect(this, &CubitBase::closedChanged, this, [this] { disconnect(m_following); });
    // A supplier's figures follow its orders.
    for (const auto changed :
         {&PurchasingChanges::suppliersChanged, &PurchasingChanges::ordersChanged})
        connect(&PurchasingChanges::instance(), changed, this, [this] { reload(); });
}

SuppliersListingCubit::~SuppliersListingCubit() = default;

QCoro::Task<void> SuppliersListingCubit::loadInitialData()
{
    // Starts with the text already in the search holder, so a listing opened with a search in
    // place does not load the unfiltered rows first.
    auto load = loadFirstPage(m_search ? m_search->state().query : QString());
    co_await std::move(load);
}

void SuppliersListingCubit::reload()
{
    detach(reloadFirstPage(true));
}

QVariant SuppliersListingCubit::supplier(const QString &id) const
{
    // Looks only among the loaded rows; an id on a page not yet fetched gives an empty QVariant.
    for (const Supplier &row : state().rows) {
        if (row.id == id)
            return QVariant::fromValue(row);
    }
    return {};
}

QString SuppliersListingCubit::showingText() const
{
    // Counts the rows loaded so far, while totalText prefers the service's total.
    return AppLocalizations::trArgs(
        QStringLiteral("supplier_showing_count"),
        {{QStringLiteral("count"), QString::number(state().rows.size())}});
}

QString SuppliersListingCubit::totalText() const
{
    // Looked up by the query the rows belong to, not the one last asked for, so the total matches
    // the rows on show. With no total, or one of 0, the row count stands in: 20 loaded rows give
    // "20".
    const qint64 total = m_totals ? m_totals->value(state().rowsQuery) : 0;
    return QString::number(total >= 1 ? total : state().rows.size());
}

QString SuppliersListingCubit::activeText() const
{
    // A supplier counts as active with at least one order, whatever that order's state.
    return QString::number(std::count_if(state().rows.cbegin(), state().rows.cend(),
                                         [](const Supplier &row) { return row.totalOrders > 0; }));
}

QString SuppliersListingCubit::pendingText() const
{
    qint64 pending = 0;
    for (const Supplier &row : state().rows)
        pending += row.pendingOrders;
    return QString::number(pending);
}

QString SuppliersListingCubit::billedText() const
{
    // Summed over the loaded rows, so the amount can grow as further pages arrive.
    double billed = 0;
    for (const Supplier &row : state().rows)
        billed += row.totalAmount;
    return supplierShortAmount(billed);
}

bool SuppliersListingCubit::offersAdd() const
{
    // A search of blanks only counts as no search, so nothing is offered to add.
    const QString typed = m_search ? m_search->state().query.trimmed() : QString();
    if (typed.isEmpty())
        return false;
    // Offered unless a loaded row already has that name, ignoring case and outer blanks: typing "
    // acme " finds "Acme" and gives false, while a lone "Acme Ltd" still gives true.
    return std::none_of(state().rows.cbegin(), state().rows.cend(), [&](const Supplier &row) {
        return row.name.trimmed().compare(typed, Qt::CaseInsensitive) == 0;
    });
}

QString SuppliersListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, AppLocalizations::tr(QStringLiteral("supplier_load_error")));
}
