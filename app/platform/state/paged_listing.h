#pragma once

#include "platform/state/cubit.h"
#include "platform/state/keyed_list_model.h"
#include "platform/state/list_body.h"
#include "platform/state/list_load.h"
#include "platform/state/paging_status.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// One page of rows as the service answered it.
template <typename Row> struct ListPage
{
    QList<Row> rows;
    bool hasMore = false;
    std::optional<QString> nextCursor; // for services that page by cursor
    std::optional<int> total;          // the rows of the query in all, when the service tells
};

// The state of a plain paged list of `Row`s asked for by `Query` (a search text by default). A
// screen that shows more than the list (a summary, filter chips) declares its own state with
// these four members and its own.
template <typename Row, typename Query = QString> struct PagedListingState
{
    Query query;     // what the list asks for
    QList<Row> rows; // the loaded rows in the service's order, pages appended
    Query rowsQuery; // what the rows answer: an older query while a newer one's load failed
    PagingStatus paging;

    bool operator==(const PagedListingState &) const = default;
};

// The state holder of a paged list. A feature gives it the function that fetches one page of a
// query (throwing for a failed load, whose message becomes the error) and the key of a row.
// - What loads is `loading()` (ListLoad); a holder gives it to QML as its `loading` property.
// - A query's first page loads when asked (setQuery, loadFirstPage, reloadFirstPage); the rows
//   stay shown until its answer replaces them.
// - The next page loads when the view asks: the feature's model takes the holder as its pager
//   (`model->setPager(this)`), so no view keeps a scroll threshold of its own. Rows whose key is
//   shown already are skipped; nothing is asked while a load runs or after the last page.
// - The newest request wins: a first page asked for while a page loads is sent at once, and the
//   older answer is dropped when it arrives.
// - A failed load never shows as an empty list: with rows of the same query shown (a refresh, a
//   next page) they stay and paging.failuresOverRows counts one more, so the view (ListPage)
//   tells errorMessage() once; with none the body is ListBody::Error (Retry is
//   reloadFirstPage()). A new query's first page that failed takes the
//   older query's rows and their paging away: they would pass for its answer.
// `State` is a PagedListingState or a struct with the same members query, rows, rowsQuery and
// paging, all compared with ==.
template <typename State> class PagedListing : public Cubit<State>, public ListPager
{
public:
    using Row = typename decltype(State::rows)::value_type;
    using Query = decltype(State::query);
    using FetchPage = std::function<QCoro::Task<ListPage<Row>>(Query, PageRequest)>;
    using RowKey = std::function<QString(const Row &)>;

    // A new query's first page; nothing when that query is asked for already.
    QCoro::Task<void> setQuery(Query query);
    // The first page of `query`, asked for again or not; a refresh (a pull, a button) is marked
    // for the view (ListLoad::Refresh).
    QCoro::Task<void> loadFirstPage(Query query, bool refresh = false);
    // The first page of the query asked for.
    QCoro::Task<void> reloadFirstPage(bool refresh = false)
    {
        return loadFirstPage(this->state().query, refresh);
    }
    // The next page, or the query's first page while the rows answer an older query.
    QCoro::Task<void> loadNextPage();

    bool canFetchMore() const override;
    void fetchMore() override { this->detachReported(loadNextPage()); }

    // The body with `shown` of the loaded rows on screen (a screen's own filter may show fewer).
    ListBody::Value body(qsizetype shown) const;
    ListBody::Value body() const { return body(this->state().rows.size()); }

    // The load that runs (a first page, a refresh, the next page), for the view.
    ListLoad::Value loading() const { return this->state().paging.loading(); }

    // The last failed load's text, empty while none failed since the last load began.
    QString errorMessage() const { return this->state().paging.error.value_or(QString()); }
    // The failed loads whose rows stayed shown: each step is a failure the view tells.
    int failuresOverRows() const { return this->state().paging.failuresOverRows; }

    // Rows changed on the screen without a load, such as a write the service confirmed.
    void replaceRows(QList<Row> rows);

protected:
    PagedListing(State initial, FetchPage fetch, RowKey keyOf, QObject *parent = nullptr)
        : Cubit<State>(std::move(initial), parent)
        , m_fetch(std::move(fetch))
        , m_keyOf(std::move(keyOf))
    {
    }

    // A load failed while rows stay shown: a feature tells `message` (a toast).
    virtual void failedOverRows(const QString &message) { Q_UNUSED(message) }
    // The text a failed load shows.
    virtual QString loadErrorText(const std::exception_ptr &error) const
    {
        return actionErrorText(error);
    }

private:
    QCoro::Task<void> loadPage(State loading, PageRequest request);
    bool rowsAnswerOlderQuery() const
    {
        const State &current = this->state();
        return !current.rows.isEmpty() && !(current.rowsQuery == current.query);
    }
    QList<Row> appended(QList<Row> shown, const QList<Row> &page) const;

    FetchPage m_fetch;
    RowKey m_keyOf;
    RequestGeneration m_generation;
};

template <typename State> QCoro::Task<void> PagedListing<State>::setQuery(Query query)
{
    if (!(query == this->state().query)) {
        auto load = loadFirstPage(std::move(query));
        co_await std::move(load);
    }
}

template <typename State>
QCoro::Task<void> PagedListing<State>::loadFirstPage(Query query, bool refresh)
{
    if (this->isClosed())
        co_return;
    State loading = this->state();
    loading.query = std::move(query);
    loading.paging = loading.paging.loadingFirstPage(refresh);
    auto load = loadPage(std::move(loading), PageRequest());
    co_await std::move(load);
}

template <typename State> QCoro::Task<void> PagedListing<State>::loadNextPage()
{
    if (!canFetchMore())
        co_return;
    if (rowsAnswerOlderQuery()) {
        co_await reloadFirstPage();
        co_return;
    }
    State loading = this->state();
    const PageRequest request = loading.paging.nextRequest();
    loading.paging = loading.paging.loadingNextPage();
    auto load = loadPage(std::move(loading), request);
    co_await std::move(load);
}

template <typename State> bool PagedListing<State>::canFetchMore() const
{
    const PagingStatus &paging = this->state().paging;
    return !this->isClosed() && !paging.isLoading && !paging.isLoadingMore &&
           (paging.hasMore || rowsAnswerOlderQuery());
}

template <typename State> ListBody::Value PagedListing<State>::body(qsizetype shown) const
{
    const State &current = this->state();
    return listBodyOf(current.paging.isLoading, current.paging.error.has_value(),
                      current.rows.size(), shown);
}

template <typename State> void PagedListing<State>::replaceRows(QList<Row> rows)
{
    State next = this->state();
    next.rows = std::move(rows);
    this->emitState(std::move(next));
}

template <typename State>
QCoro::Task<void> PagedListing<State>::loadPage(State loading, PageRequest request)
{
    const bool firstPage = request.page == 1;
    Query asked = loading.query;
    auto action = this->runAction(
        m_generation, std::move(loading),
        [this, fetch = m_fetch, asked, request, firstPage]() -> QCoro::Task<State> {
            const CubitBase::Guard alive = this->guard();
            auto answer = fetch(asked, request);
            ListPage<Row> page = co_await std::move(answer);
            if (!alive)
                co_return State(); // dropped by the action
            State next = this->state();
            next.rows = firstPage ? std::move(page.rows) : appended(next.rows, page.rows);
            next.rowsQuery = asked;
            next.paging =
                next.paging.answered(firstPage, page.hasMore, page.nextCursor, page.total);
            co_return next;
        },
        [this](std::exception_ptr error) {
            State failed = this->state();
            failed.paging = failed.paging.failed(loadErrorText(error));
            // Rows of an older query (another filter's) would pass for this one's answer: they
            // go, and nothing pages on from them.
            if (!(failed.rowsQuery == failed.query)) {
                failed.rows.clear();
                PagingStatus cleared;
                cleared.failuresOverRows = failed.paging.failuresOverRows;
                failed.paging = cleared.failed(*failed.paging.error);
            }
            if (!failed.rows.isEmpty()) {
                ++failed.paging.failuresOverRows;
                failedOverRows(*failed.paging.error);
            }
            return failed;
        });
    co_await std::move(action);
}

template <typename State>
QList<typename PagedListing<State>::Row> PagedListing<State>::appended(QList<Row> shown,
                                                                       const QList<Row> &page) const
{
    QSet<QString> keys;
    keys.reserve(shown.size());
    for (const Row &row : shown)
        keys.insert(m_keyOf(row));
    for (const Row &row : page) {
        if (!keys.contains(m_keyOf(row)))
            shown.append(row);
    }
    return shown;
}
