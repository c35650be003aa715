#include "features/credit/presentation/cubits/credit_listing_cubit.h"

#include "core/network/failures.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "features/customers/domain/customer_book_changes.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

namespace credit_listing_detail {
QCoro::Task<ListPage<CreditAccount>> fetchPage(std::shared_ptr<CreditRepository> repository,
                                               QString search, PageRequest request)
{
    auto call = repository->getAccounts(request.cursor, std::move(search));
    const auto answer = co_await std::move(call);
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    const PaginatedCreditAccounts &page = answer.rightValue();
    co_return ListPage<CreditAccount>{
        .rows = page.data, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}
} // namespace credit_listing_detail

CreditListingCubit::CreditListingCubit(SearchTextCubit *search,
                                       std::shared_ptr<CreditRepository> repository,
                                       QObject *parent)
    : PagedListing(
          CreditListingState(),
          [repository](QString query, PageRequest request) {
              return credit_listing_detail::fetchPage(repository, std::move(query),
                                                      std::move(request));
          },
          [](const CreditAccount &account) { return account.id; }, parent)
    , m_search(search)
    , m_repository(std::move(repository))
    , m_cards(new ListModel<CreditAccountRow>(this))
{
    m_cards->setPager(this);
    m_subscriptions.append(search->listen(this, [this](const SearchTextState &searched) {
        if (searched.query != state().query)
            detach(setQuery(searched.query));
    }));
    m_subscriptions.append(connect(&CustomerBookChanges::instance(), &CustomerBookChanges::changed,
                                   this, [this] { detach(refresh()); }));
    listen(this, [this](const CreditListingState &delivered) {
        QList<CreditAccountRow> cards;
        cards.reserve(delivered.rows.size());
        for (const CreditAccount &account : delivered.rows)
            cards.append(CreditAccountRow::of(account));
        m_cards->setRows(std::move(cards));
    });
    connect(this, &CubitBase::closedChanged, this, &CreditListingCubit::stopFollowing);
}

CreditListingCubit::~CreditListingCubit() = default;

void CreditListingCubit::stopFollowing()
{
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
}

QCoro::Task<void> CreditListingCubit::loadInitialData()
{
    auto load = loadSummaryAndFirstPage(false);
    co_await std::move(load);
}

QCoro::Task<void> CreditListingCubit::refresh()
{
    auto load = loadSummaryAndFirstPage(true);
    co_await std::move(load);
}

void CreditListingCubit::reload()
{
    detach(refresh());
}

QCoro::Task<void> CreditListingCubit::loadSummaryAndFirstPage(bool refresh)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    auto summaryCall = repository->getCreditSummary();
    auto firstPage = loadFirstPage(m_search ? m_search->state().query : QString(), refresh);
    const auto summary = co_await std::move(summaryCall);
    if (alive && summary.isRight()) {
        CreditListingState next = state();
        next.summary = summary.rightValue();
        emitState(std::move(next));
    }
    co_await std::move(firstPage);
}

QString CreditListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, QStringLiteral("Failed to load credit accounts"));
}
