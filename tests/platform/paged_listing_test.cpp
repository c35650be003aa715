// The paged list kit: paging to the end, the newest request winning, failures with and without
// rows, paging on the view's demand through the model, and the body a list shows.
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroSignal>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

struct Item
{
    QString id;
    QString text;

    bool operator==(const Item &) const = default;
};

using ItemsState = PagedListingState<Item>;

// One page call held until the test opens it, with the failure it then answers, if any.
class PageGate : public QObject
{
    Q_OBJECT
public:
    std::optional<QString> failure;
signals:
    void opened();
};

// A service whose page calls each wait until the test answers them, in any order.
class HeldService
{
public:
    struct Call
    {
        QString query;
        PageRequest request;
    };

    // Items "<query>-<n>" of page `page`, three a page, for `pages` pages.
    static ListPage<Item> pageOf(const QString &query, int page, int pages)
    {
        ListPage<Item> answer{.hasMore = page < pages,
                              .nextCursor = QStringLiteral("after-%1").arg(page)};
        for (int n = (page - 1) * 3; n < page * 3; ++n)
            answer.rows.append({.id = QStringLiteral("%1-%2").arg(query).arg(n), .text = query});
        return answer;
    }

    QCoro::Task<ListPage<Item>> fetch(QString query, PageRequest request)
    {
        calls.append({query, request});
        auto gate = std::make_shared<PageGate>();
        m_gates.append(gate);
        co_await qCoro(gate.get(), &PageGate::opened);
        if (gate->failure)
            throw std::runtime_error(gate->failure->toStdString());
        co_return pageOf(query, request.page, pages);
    }

    // Answers call number `index`, with a failure when one is given.
    void answer(int index, std::optional<QString> failure = std::nullopt)
    {
        m_gates.at(index)->failure = std::move(failure);
        emit m_gates.at(index)->opened();
    }

    int pages = 2;
    QList<Call> calls;

private:
    QList<std::shared_ptr<PageGate>> m_gates;
};

class ItemListing : public PagedListing<ItemsState>
{
public:
    explicit ItemListing(HeldService *service)
        : PagedListing(
              ItemsState(),
              [service](QString query, PageRequest request) {
                  return service->fetch(std::move(query), std::move(request));
              },
              [](const Item &item) { return item.id; })
    {
    }
    QStringList ids() const
    {
        QStringList shown;
        for (const Item &item : state().rows)
            shown.append(item.id);
        return shown;
    }

    QStringList toldOverRows;

protected:
    void failedOverRows(const QString &message) override { toldOverRows.append(message); }
};

class PagedListingTest : public ::testing::Test
{
protected:
    // Starts the load, answers its call once sent, and waits for it to end.
    void answered(QCoro::Task<void> load, std::optional<QString> failure = std::nullopt)
    {
        service.answer(int(service.calls.size()) - 1, std::move(failure));
        QCoro::waitFor(std::move(load));
    }

    HeldService service;
    ItemListing listing{&service};
};

} // namespace

TEST_F(PagedListingTest, PagesToTheEndAskingEachPageOnceAndNothingAfterTheLast)
{
    service.pages = 3;
    answered(listing.reloadFirstPage());
    EXPECT_EQ(listing.ids(), (QStringList{"-0", "-1", "-2"}));
    EXPECT_TRUE(listing.canFetchMore());

    answered(listing.loadNextPage());
    answered(listing.loadNextPage());
    EXPECT_EQ(listing.state().rows.size(), 9);
    EXPECT_EQ(listing.state().paging.page, 3);
    EXPECT_FALSE(listing.canFetchMore());

    listing.fetchMore();
    QCoro::waitFor(listing.loadNextPage());
    ASSERT_EQ(service.calls.size(), 3);
    EXPECT_EQ(service.calls.at(1).request,
              (PageRequest{.page = 2, .cursor = QStringLiteral("after-1")}));
    EXPECT_EQ(service.calls.at(2).request,
              (PageRequest{.page = 3, .cursor = QStringLiteral("after-2")}));
}

TEST_F(PagedListingTest, APageRepeatingShownRowsAppendsOnlyTheNewOnes)
{
    answered(listing.reloadFirstPage());
    // The service's list moved by one meanwhile: its second page starts with a shown row.
    listing.replaceRows(listing.state().rows.mid(0, 3) + QList<Item>{{.id = QStringLiteral("-3")}});
    answered(listing.loadNextPage());
    EXPECT_EQ(listing.ids(), (QStringList{"-0", "-1", "-2", "-3", "-4", "-5"}));
}

TEST_F(PagedListingTest, NothingMoreIsAskedWhileAPageLoadsOrOnceClosed)
{
    auto first = listing.reloadFirstPage();
    EXPECT_FALSE(listing.canFetchMore());
    listing.fetchMore();
    EXPECT_EQ(service.calls.size(), 1);
    answered(std::move(first));

    auto next = listing.loadNextPage();
    EXPECT_TRUE(listing.state().paging.isLoadingMore);
    listing.fetchMore();
    QCoro::waitFor(listing.loadNextPage());
    EXPECT_EQ(service.calls.size(), 2);
    answered(std::move(next));

    listing.close();
    EXPECT_FALSE(listing.canFetchMore());
    listing.fetchMore();
    QCoro::waitFor(listing.reloadFirstPage());
    EXPECT_EQ(service.calls.size(), 2);
}

// The view shows what loads from one value: the skeleton's first page, the refresh spinner, the
// next page's row; a load that ended or failed shows none.
TEST_F(PagedListingTest, WhatLoadsIsTheFirstPageARefreshOrTheNextPage)
{
    EXPECT_EQ(listing.loading(), ListLoad::None);
    auto first = listing.reloadFirstPage();
    EXPECT_EQ(listing.loading(), ListLoad::FirstPage);
    answered(std::move(first));
    EXPECT_EQ(listing.loading(), ListLoad::None);

    auto next = listing.loadNextPage();
    EXPECT_EQ(listing.loading(), ListLoad::NextPage);
    answered(std::move(next), QStringLiteral("Connection lost"));
    EXPECT_EQ(listing.loading(), ListLoad::None);

    auto pulled = listing.reloadFirstPage(true);
    EXPECT_EQ(listing.loading(), ListLoad::Refresh);
    // A new query asked during the refresh is a first page of its own.
    auto rice = listing.setQuery(QStringLiteral("rice"));
    EXPECT_EQ(listing.loading(), ListLoad::FirstPage);
    service.answer(int(service.calls.size()) - 2);
    answered(std::move(rice));
    QCoro::waitFor(std::move(pulled));
    EXPECT_EQ(listing.loading(), ListLoad::None);
}

TEST_F(PagedListingTest, TheNewestRequestWinsOverAnOlderAnswerArrivingLater)
{
    answered(listing.reloadFirstPage());
    // A next page runs when a new query is typed: the query is asked at once.
    auto next = listing.loadNextPage();
    auto rice = listing.setQuery(QStringLiteral("rice"));
    // And typed on before that answers.
    auto dal = listing.setQuery(QStringLiteral("dal"));
    ASSERT_EQ(service.calls.size(), 4);
    EXPECT_EQ(service.calls.at(3).query, QStringLiteral("dal"));

    service.answer(3);
    QCoro::waitFor(std::move(dal));
    service.answer(2);
    QCoro::waitFor(std::move(rice));
    service.answer(1);
    QCoro::waitFor(std::move(next));
    EXPECT_EQ(listing.ids(), (QStringList{"dal-0", "dal-1", "dal-2"}));
    EXPECT_EQ(listing.state().rowsQuery, QStringLiteral("dal"));
    EXPECT_FALSE(listing.state().paging.isLoading);
    EXPECT_FALSE(listing.state().paging.isLoadingMore);

    // The same query again asks nothing.
    QCoro::waitFor(listing.setQuery(QStringLiteral("dal")));
    EXPECT_EQ(service.calls.size(), 4);
}

TEST_F(PagedListingTest, AFailureKeepsShownRowsAndTellsItOrShowsTheErrorWithNone)
{
    const struct
    {
        const char *name;
        bool rowsFirst; // a first page was shown before the failing load
        int rows;
        ListBody::Value body;
        QStringList told;
    } cases[] = {
        {"failed with none", false, 0, ListBody::Error, {}},
        {"failed with rows shown", true, 3, ListBody::Rows, {QStringLiteral("Connection lost")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HeldService held;
        ItemListing items(&held);
        if (c.rowsFirst) {
            auto first = items.reloadFirstPage();
            held.answer(0);
            QCoro::waitFor(std::move(first));
        }
        auto failing = c.rowsFirst ? items.loadNextPage() : items.reloadFirstPage();
        held.answer(int(held.calls.size()) - 1, QStringLiteral("Connection lost"));
        QCoro::waitFor(std::move(failing));
        EXPECT_EQ(items.state().rows.size(), c.rows);
        EXPECT_EQ(items.body(), c.body);
        EXPECT_EQ(items.state().paging.error, QStringLiteral("Connection lost"));
        EXPECT_EQ(items.toldOverRows, c.told);
        // The view tells a failure over rows by its count: one more for each.
        EXPECT_EQ(items.failuresOverRows(), c.told.size());
        EXPECT_EQ(items.errorMessage(), QStringLiteral("Connection lost"));

        // Retry clears the error while it loads; its answer shows the rows.
        auto retry = items.reloadFirstPage();
        EXPECT_FALSE(items.state().paging.error);
        EXPECT_EQ(items.body(), c.rowsFirst ? ListBody::Rows : ListBody::Skeleton);
        held.answer(int(held.calls.size()) - 1);
        QCoro::waitFor(std::move(retry));
        EXPECT_EQ(items.body(), ListBody::Rows);
        EXPECT_EQ(items.errorMessage(), QString());
        EXPECT_EQ(items.failuresOverRows(), c.told.size());
    }
}

TEST_F(PagedListingTest, ANewQueryThatFailedShowsTheErrorNotTheOlderQuerysRows)
{
    answered(listing.reloadFirstPage());
    answered(listing.setQuery(QStringLiteral("milk")), QStringLiteral("Offline"));
    EXPECT_TRUE(listing.ids().isEmpty());
    EXPECT_EQ(listing.body(), ListBody::Error);
    EXPECT_FALSE(listing.canFetchMore()); // nothing pages on from the older query's rows

    answered(listing.reloadFirstPage());
    EXPECT_EQ(service.calls.constLast().query, QStringLiteral("milk"));
    EXPECT_EQ(service.calls.constLast().request, PageRequest());
    EXPECT_EQ(listing.ids(), (QStringList{"milk-0", "milk-1", "milk-2"}));
}

TEST_F(PagedListingTest, AModelWithThePagerLetsItsViewsPage)
{
    struct Row
    {
        QString id;
        QString key() const { return id; }
        static QList<QByteArray> roleNames() { return {"itemId"}; }
        QVariant roleValue(int) const { return id; }
        bool operator==(const Row &) const = default;
    };
    ListModel<Row> model;
    model.setRows({{.id = QStringLiteral("shown")}});
    EXPECT_FALSE(model.canFetchMore({})); // no pager: the model has what it shows
    model.setPager(&listing);
    answered(listing.reloadFirstPage());
    EXPECT_TRUE(model.canFetchMore({}));
    EXPECT_FALSE(model.canFetchMore(model.index(0))); // a row has no children to fetch
    model.fetchMore({});
    ASSERT_EQ(service.calls.size(), 2);
    EXPECT_EQ(service.calls.constLast().request.page, 2);
    EXPECT_FALSE(model.canFetchMore({}));
    service.answer(1);
    ASSERT_TRUE(TestWait::until([&] { return listing.state().rows.size() == 6; }));
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST(ListBodyTest, RowsWinOverLoadsAndFailuresAndAnEmptyFilterIsNoMatch)
{
    const struct
    {
        bool loading;
        bool failed;
        qsizetype loaded;
        qsizetype shown;
        ListBody::Value body;
    } cases[] = {
        {true, false, 0, 0, ListBody::Skeleton}, {false, true, 0, 0, ListBody::Error},
        {false, false, 0, 0, ListBody::Empty},   {false, false, 4, 0, ListBody::NoMatch},
        {false, false, 4, 2, ListBody::Rows},    {true, true, 4, 4, ListBody::Rows},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listBodyOf(c.loading, c.failed, c.loaded, c.shown), c.body)
            << c.loading << c.failed << c.loaded << c.shown;
}

#include "paged_listing_test.moc"
