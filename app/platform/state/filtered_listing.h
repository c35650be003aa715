#pragma once

#include "platform/async/detach.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/state/search_text_cubit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace filtered_listing_detail {
template <typename> struct MemberCall;
template <typename Result, typename Class, typename... Args>
struct MemberCall<Result (Class::*)(Args...)>
{
    using Owner = Class;
};
// The filters of a query: its `filters`, none for a query that is the search text alone.
template <typename Query> struct FiltersOf
{
    using Type = decltype(Query::filters);
};
template <> struct FiltersOf<QString>
{
    using Type = std::monostate;
};
} // namespace filtered_listing_detail

// When a listing asks for the shop's figures: after the first page (a service that answers one
// request at a time serves the rows the screen waits for first), or beside it.
enum class SummaryAsked { afterFirstPage, besideFirstPage };

// The holder of a paged list screen whose query is a filters holder's choice and an applied
// search text (or the search text alone), with the shop's figures (`summary`) shown over the
// rows. The repository answers a page through `pageCall(cursor, filters, search)` (or
// `pageCall(cursor, search)`) and the figures through `summaryCall()`, both as an Either whose
// failure's message is thrown as a `Thrown` (the load's error text).
// - A new filter or search text reloads the first page; the search holder's other changes ask
//   nothing. Both stop being followed when the holder closes.
// - loadInitialData() and refresh() load the first page and the figures, by `asked` after it or
//   beside it. A failed summary keeps the figures shown; the list says for itself whether it
//   loaded.
// - Every delivered state's rows reach the screen's model as `Card::of(row)`.
// `State` has PagedListingState's members, a `query` with `filters` and `search` (or a QString,
// the search text), and an optional `summary`.
template <typename State, typename Card, typename Thrown, auto pageCall, auto summaryCall,
          SummaryAsked asked = SummaryAsked::afterFirstPage>
class FilteredListing : public PagedListing<State>
{
public:
    using Row = typename PagedListing<State>::Row;
    using Query = typename PagedListing<State>::Query;
    using Filters = typename filtered_listing_detail::FiltersOf<Query>::Type;
    static constexpr bool searchOnly = std::is_same_v<Query, QString>;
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
    // `filters` is null for a query of the search text alone.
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
        if constexpr (!searchOnly) {
            follow(filters->listen(
                this, [this](const Filters &) { detach(this->setQuery(currentQuery())); }));
        }
        follow(search->listen(this, [this](const SearchTextState &searched) {
            if (searched.query != searchOf(this->state().query))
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
        auto call = [&] {
            if constexpr (searchOnly)
                return ((*repository).*pageCall)(request.cursor, query);
            else
                return ((*repository).*pageCall)(request.cursor, query.filters, query.search);
        }();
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
        if constexpr (asked == SummaryAsked::besideFirstPage) {
            auto summaryCallTask = ((*repository).*summaryCall)();
            auto firstPage = this->loadFirstPage(currentQuery(), refresh);
            const auto summary = co_await std::move(summaryCallTask);
            if (alive)
                keepSummary(summary);
            co_await std::move(firstPage);
        } else {
            auto firstPage = this->loadFirstPage(currentQuery(), refresh);
            co_await std::move(firstPage);
            if (!alive)
                co_return;
            auto summaryCallTask = ((*repository).*summaryCall)();
            const auto summary = co_await std::move(summaryCallTask);
            if (alive)
                keepSummary(summary);
        }
    }

    template <typename Answer> void keepSummary(const Answer &summary)
    {
        if (summary.isRight()) {
            State next = this->state();
            next.summary = summary.rightValue();
            this->emitState(std::move(next));
        }
    }

    static const QString &searchOf(const Query &query)
    {
        if constexpr (searchOnly)
            return query;
        else
            return query.search;
    }

    Query currentQuery() const
    {
        const QString search = m_search ? m_search->state().query : QString();
        if constexpr (searchOnly)
            return search;
        else
            return {.filters = m_filters ? m_filters->state() : Filters(), .search = search};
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
