#pragma once

#include "platform/async/detach.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/state/search_text_cubit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

namespace filtered_listing_detail {
template <typename> struct MemberCall;
template <typename Result, typename Class, typename... Args>
struct MemberCall<Result (Class::*)(Args...)>
{
    using Owner = Class;
};
} // namespace filtered_listing_detail

// The holder of a paged list screen whose query is a filters holder's choice and an applied
// search text, with the shop's figures (`summary`) shown over the rows. The repository answers
// a page through `pageCall(cursor, filters, search)` and the figures through `summaryCall()`,
// both as an Either whose failure's message is thrown as a `Thrown` (the load's error text).
// - A new filter or search text reloads the first page; the search holder's other changes ask
//   nothing. Both stop being followed when the holder closes.
// - loadInitialData() and refresh() load the first page, then the figures: the service may
//   answer one request at a time, and the rows are what the screen waits for. A failed summary
//   keeps the figures shown; the list says for itself whether it loaded.
// - Every delivered state's rows reach the screen's model as `Card::of(row)`.
// `State` has PagedListingState's members, a `query` with `filters` and `search`, and an
// optional `summary`.
template <typename State, typename Card, typename Thrown, auto pageCall, auto summaryCall>
class FilteredListing : public PagedListing<State>
{
public:
    using Row = typename PagedListing<State>::Row;
    using Query = typename PagedListing<State>::Query;
    using Filters = decltype(Query::filters);
    using Repository = typename filtered_listing_detail::MemberCall<decltype(pageCall)>::Owner;

    // The shop's figures and the first page.
    QCoro::Task<void> loadInitialData()
    {
        auto load = loadFirstPageAndSummary(false);
        co_await std::move(load);
    }
    // The same as a refresh (a pull, Retry): the rows stay shown until the answer replaces them.
    QCoro::Task<void> refresh()
    {
        auto load = loadFirstPageAndSummary(true);
        co_await std::move(load);
    }

    ListModel<Card> *cards() const { return m_cards; }

protected:
    FilteredListing(Cubit<Filters> *filters, SearchTextCubit *search,
                    std::shared_ptr<Repository> repository, typename PagedListing<State>::RowKey keyOf,
                    QObject *parent)
        : PagedListing<State>(
              State(),
              [repository](Query query, PageRequest request) {
                  return fetchPage(repository, std::move(query), std::move(request));
              },
              std::move(keyOf), parent)
        , m_filters(filters)
        , m_search(search)
        , m_repository(std::move(repository))
        , m_cards(new ListModel<Card>(this))
    {
        m_cards->setPager(this);
        follow(filters->listen(this,
                               [this](const Filters &) { detach(this->setQuery(currentQuery())); }));
        follow(search->listen(this, [this](const SearchTextState &searched) {
            if (searched.query != this->state().query.search)
                detach(this->setQuery(currentQuery()));
        }));
        this->listen(this, [this](const State &delivered) {
            QList<Card> cards;
            cards.reserve(delivered.rows.size());
            for (const Row &row : delivered.rows)
                cards.append(Card::of(row));
            m_cards->setRows(std::move(cards));
        });
        this->connect(this, &CubitBase::closedChanged, this, [this] { stopFollowing(); });
    }

    // A subscription that ends when the holder closes.
    void follow(QMetaObject::Connection subscription) { m_subscriptions.append(subscription); }

private:
    static QCoro::Task<ListPage<Row>> fetchPage(std::shared_ptr<Repository> repository,
                                                Query query, PageRequest request)
    {
        auto call = ((*repository).*pageCall)(request.cursor, query.filters, query.search);
        const auto answer = co_await std::move(call);
        if (answer.isLeft())
            throw Thrown(answer.leftValue().message);
        const auto &page = answer.rightValue();
        co_return ListPage<Row>{
            .rows = page.data, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
    }

    QCoro::Task<void> loadFirstPageAndSummary(bool refresh)
    {
        const CubitBase::Guard alive = this->guard();
        const auto repository = m_repository;
        auto firstPage = this->loadFirstPage(currentQuery(), refresh);
        co_await std::move(firstPage);
        if (!alive)
            co_return;
        auto summaryCallTask = ((*repository).*summaryCall)();
        const auto summary = co_await std::move(summaryCallTask);
        if (alive && summary.isRight()) {
            State next = this->state();
            next.summary = summary.rightValue();
            this->emitState(std::move(next));
        }
    }

    Query currentQuery() const
    {
        return {.filters = m_filters ? m_filters->state() : Filters(),
                .search = m_search ? m_search->state().query : QString()};
    }

    void stopFollowing()
    {
        for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
            QObject::disconnect(subscription);
        m_subscriptions.clear();
    }

    QPointer<Cubit<Filters>> m_filters;
    QPointer<SearchTextCubit> m_search;
    std::shared_ptr<Repository> m_repository;
    QList<QMetaObject::Connection> m_subscriptions;
    ListModel<Card> *m_cards = nullptr;
};
