// The view tests' own driver: a scroll to a row that has only just shown brings it into view.
#include "kit_scene.h"
#include "platform/testing/test_wait.h"

#include <QQuickItem>
#include <gtest/gtest.h>

TEST(KitSceneScroll, ARowThatHasJustShownIsScrolledToWhereItsColumnPlacesIt)
{
    KitScene scene(QStringLiteral(R"(
Flickable {
    objectName: "scroll"
    width: 200; height: 200
    clip: true
    contentWidth: 200
    contentHeight: rows.height
    Column {
        id: rows
        width: 200
        Repeater { model: 10; Rectangle { width: 200; height: 100 } }
        Rectangle {
            objectName: "lateRow"
            property int taps: 0
            visible: false
            width: 200; height: 40
            TapHandler { onTapped: parent.taps++ }
        }
    }
}
)"),
                   200, 200);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    QQuickItem *row = scene.find(QStringLiteral("lateRow"));
    ASSERT_NE(row, nullptr);

    // The column places the row at its next polish; the scroll comes before that.
    row->setVisible(true);
    scene.scrollTo(QStringLiteral("scroll"), QStringLiteral("lateRow"));

    const QQuickItem *scroll = scene.shown(QStringLiteral("scroll"));
    const qreal top = row->mapToItem(scroll, QPointF(0, 0)).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + row->height(), scroll->height());
    scene.click(QStringLiteral("lateRow"));
    EXPECT_TRUE(TestWait::until([&] { return row->property("taps").toInt() == 1; }));
}
