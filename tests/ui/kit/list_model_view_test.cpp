// A list view over a state holder's list model: paging and refreshing keep what is on screen,
// and the view pages a paged list as it shows the last rows.
#include "kit_scene.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <gtest/gtest.h>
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

// A paged list of `pages` pages of `size` rows whose service answers at once; it asks nothing
// of its own, only when its view asks.
class PagedRows : public PagedListing<PagedListingState<PagedRow>>
{
public:
    PagedRows(int pages, int size)
        : PagedListing(
              PagedListingState<PagedRow>(),
              [this, pages, size](QString, PageRequest request) {
                  return answer(request.page, pages, size);
              },
              [](const PagedRow &row) { return row.id; })
    {
        model.setPager(this);
        listen(this,
               [this](const PagedListingState<PagedRow> &shown) { model.setRows(shown.rows); });
    }

    ListModel<PagedRow> model;
    QList<int> asked; // the pages asked for, in order

private:
    QCoro::Task<ListPage<PagedRow>> answer(int number, int pages, int size)
    {
        asked.append(number);
        co_return ListPage<PagedRow>{.rows = page(number - 1, size), .hasMore = number < pages};
    }
};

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
        KitScene scene(QStringLiteral(R"(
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
                           .arg(reuse ? QStringLiteral("true") : QStringLiteral("false")),
                       300, 400);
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
