/*
 * Loads one customer's account and paged ledger into a single state. load asks for the account and
 * the first page together and merges them once both have ended; fetchPage supplies the pages and
 * leaves the first page's balance and total in members for load to pick up. A listener turns the
 * rows of a delivered state into those of the list model.
 */
#include "features/credit/presentation/cubits/credit_ledger_cubit.h"

#include "core/network/failures.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "platform/async/detach.h"

CreditLedgerCubit::CreditLedgerCubit(std::shared_ptr<CreditRepository> repository, QObject *parent)
    : PagedListing(
          CreditLedgerState(),
          [this](QString accountId, PageRequest request) {
              return fetchPage(std::move(accountId), std::move(request));
          },
          [](const CreditTransaction &entry) { return entry.id; }, parent)
    , m_repository(std::move(repository))
    , m_entries(new ListModel<CreditEntryRow>(this))
{
    m_entries->setPager(this);
    listen(this, [this](const CreditLedgerState &delivered) {
        QList<CreditEntryRow> rows;
        rows.reserve(delivered.rows.size());
        for (const CreditTransaction &entry : delivered.rows)
            rows.append(CreditEntryRow{entry});
        m_entries->setRows(std::move(rows));
    });
}

CreditLedgerCubit::~CreditLedgerCubit() = default;

QCoro::Task<ListPage<CreditTransaction>> CreditLedgerCubit::fetchPage(QString accountId,
                                                                      PageRequest request)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    auto call = repository->getTransactions(accountId, request.page);
    const auto answer = co_await std::move(call);
    // The return type has room for a page only, so a failure leaves as an exception carrying its
    // message.
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    const PaginatedCreditTransactions &ledger = answer.rightValue();
    // Later pages leave these figures alone, and alive is tested first because members are written
    // after a wait.
    if (alive && request.page == 1) {
        m_pageBalance = ledger.balance;
        m_pageTotal = ledger.total;
    }
    co_return ListPage<CreditTransaction>{.rows = ledger.data, .hasMore = ledger.hasMore()};
}

QCoro::Task<void> CreditLedgerCubit::load(QString accountId, bool refresh)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    // Both requests are started before either is awaited, so the second does not wait for the
    // first to end.
    auto accountCall = repository->getAccountDetails(accountId);
    auto firstPage = loadFirstPage(accountId, refresh);
    const auto account = co_await std::move(accountCall);
    co_await std::move(firstPage);
    // Another account may have been asked for during the wait, and its state must not receive this
    // one's account or balance.
    if (!alive || state().query != accountId)
        co_return;
    // Copied only after both waits, so the rows and paging set by the first page are kept.
    CreditLedgerState next = state();
    if (account.isRight()) {
        next.account = account.rightValue();
        next.accountError.reset();
    } else if (!next.account) {
        // Skipped when an account is already shown: a failed refresh leaves it in place and
        // records no account error.
        next.accountError = account.leftValue().message;
    }
    // The figures of the whole ledger come with its first page; a failed page keeps them.
    if (!next.paging.error) {
        next.balance = m_pageBalance;
        next.totalTransactions = m_pageTotal;
    }
    emitState(std::move(next));
}

void CreditLedgerCubit::reload()
{
    detach(load(state().query, true));
}

ListBody::Value CreditLedgerCubit::body() const
{
    const CreditLedgerState &shown = state();
    // The account decides first: without it the placeholders or the error show, even if ledger
    // rows have arrived.
    if (!shown.account)
        return shown.accountError ? ListBody::Error : ListBody::Skeleton;
    return PagedListing::body();
}

QString CreditLedgerCubit::errorMessage() const
{
    return state().accountError.value_or(state().paging.error.value_or(QString()));
}

QString CreditLedgerCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, QStringLiteral("Failed to load transactions"));
}
