// A list view over a state holder's list model: paging and refreshing keep what is on screen,
// and the view pages a paged list as it shows the last rows.
#include "kit_scene.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QQuickItem>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {
struct PagedRow
{
    QString id;
    QString title;

    QString key() const { return id; }
    static QList<QByteArray> roleNames() { return {"rowId", "title"}; }
    QVariant roleValue(int role) const { return role == 0 ? id : title; }
    bool operator==(const PagedRow &) const = default;
};

QList<PagedRow> page(int number, int size = 30)
{
    QList<PagedRow> rows;
    for (int index = number * size; index < (number + 1) * size; ++index)
        rows.append({.id = QString::number(index), .title = QStringLiteral("Row %1").arg(index)});
    return rows;
}

// A paged list whose service answers `answer(query, page)`; it asks nothing of its own, only
// when its view asks.
class ScriptedRows : public PagedListing<PagedListingState<PagedRow>>
{
public:
    using Answer = std::function<QCoro::Task<ListPage<PagedRow>>(QString, int)>;

    explicit ScriptedRows(Answer answer)
        : PagedListing(
              PagedListingState<PagedRow>(),
              [answer = std::move(answer)](QString query, PageRequest request) {
                  return answer(std::move(query), request.page);
              },
              [](const PagedRow &row) { return row.id; })
    {
        model.setPager(this);
        listen(this,
               [this](const PagedListingState<PagedRow> &shown) { model.setRows(shown.rows); });
    }

    ListModel<PagedRow> model;
};

// `pages` pages of `size` rows, answered at once.
class PagedRows : public ScriptedRows
{
public:
    PagedRows(int pages, int size)
        : ScriptedRows(
              [this, pages, size](QString, int number) { return answer(number, pages, size); })
    {
    }

    QList<int> asked; // the pages asked for, in order

private:
    QCoro::Task<ListPage<PagedRow>> answer(int number, int pages, int size)
    {
        asked.append(number);
        co_return ListPage<PagedRow>{.rows = page(number - 1, size), .hasMore = number < pages};
    }
};

// A list of 40-high texts in a 300x400 window: ten rows fill it.
QString textList(bool reuseItems)
{
    return QStringLiteral(R"(
        ListView {
            objectName: "pagedList"
            anchors.fill: parent
            cacheBuffer: 0
            reuseItems: %1
            delegate: Text {
                required property string title
                width: ListView.view.width
                height: 40
                text: title
            }
        })")
        .arg(reuseItems ? QStringLiteral("true") : QStringLiteral("false"));
}

QQuickItem *delegateAt(QQuickItem *list, int row)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                              Q_ARG(int, row));
    return item;
}
} // namespace

TEST(ListModelView, APagedListKeepsItsScrollPositionAndDelegatesWhenARefreshReturnsTheSameRows)
{
    KitScene scene(QStringLiteral(R"(
        ListView {
            objectName: "pagedList"
            anchors.fill: parent
            delegate: Text {
                required property string title
                width: ListView.view.width
                height: 40
                text: title
            }
        })"),
                   300, 400);
    QQuickItem *list = scene.find(QStringLiteral("pagedList"));
    ASSERT_NE(list, nullptr) << scene.warnings().toStdString();
    ListModel<PagedRow> rows;
    rows.setRows(page(0));
    list->setProperty("model", QVariant::fromValue<QObject *>(&rows));
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));

    list->setProperty("contentY", 600.0);
    ASSERT_TRUE(TestWait::until([&] { return delegateAt(list, 20) != nullptr; }));
    QQuickItem *shown = delegateAt(list, 20);

    rows.setRows(page(0)); // a refresh with the same answer
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 600.0);
    EXPECT_EQ(delegateAt(list, 20), shown) << "the delegate was made again";

    rows.setRows(page(0) + page(1)); // the next page
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));
    EXPECT_EQ(list->property("count").toInt(), 60);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 600.0);
    EXPECT_EQ(delegateAt(list, 20), shown);

    QList<PagedRow> renamed = page(0) + page(1);
    renamed[20].title = QStringLiteral("Renamed");
    rows.setRows(renamed); // one row changed on the service
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));
    EXPECT_EQ(delegateAt(list, 20), shown);
    EXPECT_EQ(shown->property("text").toString(), u"Renamed");
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 600.0);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

TEST(ListModelView, AViewPagesItsListAsItShowsTheLastRowsAndTopsUpAShortFirstPage)
{
    // Ten rows of 40 fill the view; pages of 3 rows need several pages to fill it. A view that
    // reuses its delegates shows the last rows in pooled ones.
    const QList<std::pair<int, bool>> cases{{30, false}, {3, false}, {30, true}, {3, true}};
    for (const auto &[pageSize, reuse] : cases) {
        SCOPED_TRACE(testing::Message() << pageSize << (reuse ? " reused" : ""));
        const int pages = 120 / pageSize;
        KitScene scene(textList(reuse), 300, 400);
        QQuickItem *list = scene.find(QStringLiteral("pagedList"));
        ASSERT_NE(list, nullptr) << scene.warnings().toStdString();
        PagedRows rows(pages, pageSize);
        QCoro::waitFor(rows.reloadFirstPage());
        list->setProperty("model", QVariant::fromValue<QObject *>(&rows.model));
        ASSERT_TRUE(TestWait::until([&] { return rows.model.count() > 10; })) << rows.model.count();
        ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));
        QCoreApplication::processEvents();
        // Full, it stops asking well before the end.
        EXPECT_LT(rows.asked.size(), pages);

        // Scrolled down a little at a time, as a hand scrolls, it asks each page once.
        ASSERT_TRUE(TestWait::until([&] {
            const double end = list->property("contentHeight").toDouble() - list->height();
            const double next = list->property("contentY").toDouble() + 40;
            list->setProperty("contentY", std::min(next, std::max(end, 0.0)));
            return rows.model.count() == 120;
        }));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));
        QCoreApplication::processEvents();
        QList<int> everyPage;
        for (int number = 1; number <= pages; ++number)
            everyPage.append(number);
        EXPECT_EQ(rows.asked, everyPage);
        EXPECT_FALSE(rows.model.canFetchMore({}));
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
    }
}

namespace {
// Searches answer the same rows as the whole list, their next pages after a pause.
class SlowSearch : public ScriptedRows
{
public:
    SlowSearch()
        : ScriptedRows([this](QString query, int number) { return answer(query, number); })
    {
    }

    QStringList asked; // "query:page", in order

private:
    QCoro::Task<ListPage<PagedRow>> answer(QString query, int number)
    {
        asked.append(QStringLiteral("%1:%2").arg(query).arg(number));
        const bool searchNextPage = !query.isEmpty() && number > 1;
        co_await QCoro::sleepFor(std::chrono::milliseconds(searchNextPage ? 300 : 5));
        co_return ListPage<PagedRow>{.rows = page(number - 1, 3), .hasMore = number < 40};
    }
};

// A first page of three rows; every next page fails.
class FailingNextPage : public ScriptedRows
{
public:
    FailingNextPage()
        : ScriptedRows([this](QString, int number) { return answer(number); })
    {
    }

    int nextPagesAsked = 0;

private:
    QCoro::Task<ListPage<PagedRow>> answer(int number)
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (number > 1) {
            ++nextPagesAsked;
            throw std::runtime_error("offline");
        }
        co_return ListPage<PagedRow>{.rows = page(0, 3), .hasMore = true};
    }
};
} // namespace

TEST(ListModelView, AViewTopsUpItsListWhenANewQueryAnswersTheRowsAlreadyShown)
{
    // The search's next page is still on its way when the search is cleared, and is dropped.
    KitScene scene(textList(true), 300, 400);
    QQuickItem *list = scene.find(QStringLiteral("pagedList"));
    ASSERT_NE(list, nullptr) << scene.warnings().toStdString();
    SlowSearch rows;
    QCoro::waitFor(rows.setQuery(QStringLiteral("row")));
    list->setProperty("model", QVariant::fromValue<QObject *>(&rows.model));
    ASSERT_TRUE(TestWait::until([&] { return rows.asked.contains(u"row:2"); }));

    QCoro::waitFor(rows.setQuery(QString()));
    EXPECT_TRUE(TestWait::until([&] { return rows.model.count() > 10; }))
        << "stuck at " << rows.model.count() << " rows; asked "
        << rows.asked.join(u' ').toStdString();
}

TEST(ListModelView, AGridTopsUpItsListWhenARefreshLeavesFewerRowsThanFillIt)
{
    // Three cards a row, seven rows high: pages of 8 do not fill it. The refresh only removes
    // rows, so the view makes no delegate that would ask.
    KitScene scene(QStringLiteral(R"(
        GridView {
            objectName: "pagedGrid"
            anchors.fill: parent
            reuseItems: true
            cacheBuffer: 200
            cellWidth: 100
            cellHeight: 104
            delegate: Text {
                required property string title
                width: 100
                height: 104
                text: title
            }
        })"),
                   300, 720);
    QQuickItem *grid = scene.find(QStringLiteral("pagedGrid"));
    ASSERT_NE(grid, nullptr) << scene.warnings().toStdString();
    PagedRows rows(40, 8);
    QCoro::waitFor(rows.reloadFirstPage());
    grid->setProperty("model", QVariant::fromValue<QObject *>(&rows.model));
    ASSERT_TRUE(TestWait::until([&] { return rows.model.count() > 21; })) << rows.model.count();
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));
    QCoreApplication::processEvents();

    QCoro::waitFor(rows.reloadFirstPage(true));
    ASSERT_TRUE(TestWait::until([&] { return rows.model.count() == 8; }));
    EXPECT_TRUE(TestWait::until([&] { return rows.model.count() > 21; }))
        << "stuck at " << rows.model.count() << " rows";
}

TEST(ListModelView, AFailingNextPageIsNotAskedForAgainAndAgain)
{
    KitScene scene(textList(true), 300, 400);
    QQuickItem *list = scene.find(QStringLiteral("pagedList"));
    ASSERT_NE(list, nullptr) << scene.warnings().toStdString();
    FailingNextPage rows;
    QCoro::waitFor(rows.reloadFirstPage());
    list->setProperty("model", QVariant::fromValue<QObject *>(&rows.model));
    ASSERT_TRUE(TestWait::until([&] { return rows.nextPagesAsked > 0; }));

    TestWait::quietWindow();
    EXPECT_LE(rows.nextPagesAsked, 2);
    EXPECT_EQ(rows.model.count(), 3);
}

namespace {
// Pages answered after a pause, as a service does: a flick can end while one is on its way.
class SlowPages : public ScriptedRows
{
public:
    SlowPages(int pages, int size)
        : ScriptedRows(
              [this, pages, size](QString, int number) { return answer(number, pages, size); })
    {
    }

private:
    static QCoro::Task<ListPage<PagedRow>> answer(int number, int pages, int size)
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(40));
        co_return ListPage<PagedRow>{.rows = page(number - 1, size), .hasMore = number < pages};
    }
};
} // namespace

TEST(ListModelView, FlicksToTheEndReachTheLastRow)
{
    // A person flicks hard to the end of a grid (two cards a row, margin below as the selling
    // list has) and of a list that reuses its delegates, again and again. Every flick that ends
    // at the end while rows remain must leave a page on its way or one laid out below: a flick
    // that ends at the end with nothing asked would leave the list stuck until the person
    // scrolled up and back.
    const QList<std::pair<QString, QString>> views{{QStringLiteral("grid"), QStringLiteral(R"(
            GridView {
                objectName: "flicked"
                anchors.fill: parent
                bottomMargin: 48
                cellWidth: 150
                cellHeight: 106
                boundsBehavior: Flickable.DragOverBounds
                delegate: Text {
                    required property string title
                    width: 150
                    height: 94
                    text: title
                }
            })")},
                                                   {QStringLiteral("list"), QStringLiteral(R"(
            ListView {
                objectName: "flicked"
                anchors.fill: parent
                spacing: 10
                cacheBuffer: 400
                reuseItems: true
                boundsBehavior: Flickable.DragOverBounds
                delegate: Text {
                    required property string title
                    width: ListView.view.width
                    height: 60
                    text: title
                }
            })")}};
    for (const auto &[name, qml] : views) {
        SCOPED_TRACE(name.toStdString());
        KitScene scene(qml, 300, 400);
        QQuickItem *view = scene.find(QStringLiteral("flicked"));
        ASSERT_NE(view, nullptr) << scene.warnings().toStdString();
        constexpr int pages = 6;
        constexpr int size = 15;
        SlowPages rows(pages, size);
        QCoro::waitFor(rows.reloadFirstPage());
        view->setProperty("model", QVariant::fromValue<QObject *>(&rows.model));
        ASSERT_TRUE(QQuickTest::qWaitForPolish(scene.window(), TestWait::budgetMs()));

        int flicks = 0;
        while (rows.model.count() < pages * size && flicks < 4 * pages) {
            ++flicks;
            const int before = rows.model.count();
            QMetaObject::invokeMethod(view, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -8000));
            ASSERT_TRUE(TestWait::until([&] { return !view->property("moving").toBool(); }));
            // At the end of what was laid out: the next rows come without another touch.
            if (view->property("atYEnd").toBool()) {
                ASSERT_TRUE(TestWait::until([&] { return rows.model.count() > before; }))
                    << "stuck at " << before << " rows after flick " << flicks;
            }
        }
        EXPECT_EQ(rows.model.count(), pages * size);
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
    }
}
