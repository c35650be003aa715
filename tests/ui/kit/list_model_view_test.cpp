// A list view over a state holder's list model: paging and refreshing keep what is on screen.
#include "kit_scene.h"
#include "platform/state/list_model.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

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
    QTest::qWait(0);

    list->setProperty("contentY", 600.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegateAt(list, 20) != nullptr; }));
    QQuickItem *shown = delegateAt(list, 20);

    rows.setRows(page(0)); // a refresh with the same answer
    QTest::qWait(0);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 600.0);
    EXPECT_EQ(delegateAt(list, 20), shown) << "the delegate was made again";

    rows.setRows(page(0) + page(1)); // the next page
    QTest::qWait(0);
    EXPECT_EQ(list->property("count").toInt(), 60);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 600.0);
    EXPECT_EQ(delegateAt(list, 20), shown);

    QList<PagedRow> renamed = page(0) + page(1);
    renamed[20].title = QStringLiteral("Renamed");
    rows.setRows(renamed); // one row changed on the service
    QTest::qWait(0);
    EXPECT_EQ(delegateAt(list, 20), shown);
    EXPECT_EQ(shown->property("text").toString(), u"Renamed");
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 600.0);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}
