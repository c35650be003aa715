#include "kit_scene.h"

#include "core/utils/reduced_motion.h"
#include "core/widgets/app_snackbar.h"
#include "platform/testing/test_wait.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {
void collectKitItems(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectKitItems(child, objectName, found);
}

// The nearest ancestor that clips its children and leaves the scene point outside itself, or
// null: a click there reaches whatever is drawn over the clipped part, not the item.
const QQuickItem *ancestorClippingAway(const QQuickItem *item, QPointF scenePoint)
{
    for (const QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent->clip() && !parent->mapRectToScene(parent->boundingRect()).contains(scenePoint))
            return parent;
    }
    return nullptr;
}
// The item drawn topmost at the scene point within `item`: its children in painting order
// (by z, then in order) over the item itself, the children below 0 under it.
QQuickItem *drawnTopmostAt(QQuickItem *item, QPointF scenePoint)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    const bool inside = QRectF(0, 0, item->width(), item->height()).contains(local);
    if (item->clip() && !inside)
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    auto child = children.crbegin();
    for (; child != children.crend() && (*child)->z() >= 0; ++child) {
        if (QQuickItem *hit = drawnTopmostAt(*child, scenePoint))
            return hit;
    }
    if (inside && item->flags().testFlag(QQuickItem::ItemHasContents))
        return item;
    for (; child != children.crend(); ++child) {
        if (QQuickItem *hit = drawnTopmostAt(*child, scenePoint))
            return hit;
    }
    return nullptr;
}
} // namespace

AnimationsOff::AnimationsOff()
{
    setMotionReduced(true);
}

AnimationsOff::~AnimationsOff()
{
    setMotionReduced(false);
}

KitScene::KitScene(const QString &windowBody, int width, int height)
    : m_qml(std::make_unique<QmlTestEngine>())
{
    const QString source = QStringLiteral("import QtQuick\nimport app\n"
                                          "Window { width: %1; height: %2; visible: true\n%3\n}\n")
                               .arg(width)
                               .arg(height)
                               .arg(windowBody);
    m_window = qobject_cast<QQuickWindow *>(m_qml->load(source.toUtf8()));
    if (m_window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window, TestWait::budgetMs()))
            << "the scene's window never showed";
    }
}

QList<QQuickItem *> KitScene::findAll(const QString &objectName) const
{
    QList<QQuickItem *> found;
    if (m_window)
        collectKitItems(m_window->contentItem(), objectName, found);
    return found;
}

QQuickItem *KitScene::find(const QString &objectName) const
{
    const auto found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem *KitScene::shown(const QString &objectName) const
{
    const auto all = findAll(objectName);
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if ((*it)->isVisible() && (*it)->window())
            return *it;
    }
    return nullptr;
}

QQuickItem *KitScene::drawnAt(QPointF scenePoint) const
{
    return m_window ? drawnTopmostAt(m_window->contentItem(), scenePoint) : nullptr;
}

QString KitScene::text(const QString &objectName) const
{
    const QQuickItem *item = shown(objectName);
    return item ? item->property("text").toString() : QString();
}

bool KitScene::waitShown(const QString &objectName) const
{
    return TestWait::until([&] { return shown(objectName) != nullptr; });
}

bool KitScene::waitGone(const QString &objectName) const
{
    return TestWait::until([&] { return shown(objectName) == nullptr; });
}

bool KitScene::waitText(const QString &objectName, const QString &wanted) const
{
    return TestWait::until([&] { return text(objectName) == wanted; });
}

QString KitScene::warnings() const
{
    QStringList relevant = m_qml->warnings();
    // Qt 6.4's font matching tries the first family (Inter) for Devanagari before falling back
    // to Noto Sans Devanagari and says so; the text is shaped correctly all the same.
    relevant.removeIf(
        [](const QString &line) { return line.contains(u"OpenType support missing"); });
    return relevant.join(u'\n');
}

QString KitScene::qmlWarnings() const
{
    QStringList lines = warnings().split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return !line.contains(u"qml", Qt::CaseInsensitive); });
    return lines.join(u'\n');
}

void KitScene::click(QQuickItem *item) const
{
    const QPointer<QQuickItem> target(item);
    clickWhenInView([target] { return target.data(); },
                    item ? item->objectName() : QStringLiteral("a missing item"));
}

void KitScene::click(const QString &objectName) const
{
    ASSERT_TRUE(waitShown(objectName)) << objectName.toStdString();
    // What the last step changed is drawn, and what the window held back until its next frame
    // delivered, before the click.
    QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
    m_window->update();
    ASSERT_TRUE(TestWait::forSignals(frames)) << "the window drew no frame";
    dismissToast();
    clickWhenInView([this, objectName] { return shown(objectName); }, objectName);
}

void KitScene::clickWhenInView(const std::function<QQuickItem *()> &target,
                               const QString &what) const
{
    // Where the item is once the layout that a previous step changed has settled, and a panel
    // that is still sliding open has brought it into view.
    QQuickTest::qWaitForPolish(m_window, TestWait::budgetMs());
    const auto centre = [](const QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    };
    // A page that the router view is still bringing in takes no click: it would be lost.
    (void)TestWait::until([&] {
        const QQuickItem *item = target();
        const QQuickItem *router = shown(QStringLiteral("routerView"));
        return item && !ancestorClippingAway(item, centre(item)) &&
               !(router && router->property("busy").toBool());
    });
    const QQuickItem *item = target();
    if (!item) {
        ADD_FAILURE() << what.toStdString() << " went away before it could be clicked";
        return;
    }
    if (const QQuickItem *clipping = ancestorClippingAway(item, centre(item))) {
        ADD_FAILURE() << "the centre of " << what.toStdString() << " is scrolled out of "
                      << clipping->metaObject()->className() << " "
                      << clipping->objectName().toStdString()
                      << ": scroll it into view before clicking it";
        return;
    }
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre(item).toPoint());
}

void KitScene::typeInto(const QString &objectName, const QString &value) const
{
    click(objectName);
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_Delete);
    for (const QChar character : value)
        QTest::keyClick(m_window, character.toLatin1());
}

void KitScene::pullDown(const QString &flickable) const
{
    ASSERT_TRUE(waitShown(flickable)) << flickable.toStdString();
    QQuickTest::qWaitForPolish(m_window, TestWait::budgetMs());
    QQuickItem *view = shown(flickable);
    view->setProperty("contentY", view->property("originY").toDouble() -
                                      view->property("topMargin").toDouble());
    ASSERT_TRUE(TestWait::until([&] { return view->property("atYBeginning").toBool(); }));
    const QPoint start = view->mapToScene(QPointF(view->width() / 2, 120)).toPoint();
    QTest::mousePress(m_window, Qt::LeftButton, {}, start);
    // A finger's pace, 16 ms a step: the list times the events by their own timestamps.
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(m_window, start + QPoint(0, step * 25), 16);
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, start + QPoint(0, 300));
}

void KitScene::scrollTo(const QString &flickable, const QString &objectName) const
{
    ASSERT_TRUE(waitShown(objectName)) << objectName.toStdString();
    ASSERT_NE(shown(flickable), nullptr) << flickable.toStdString();
    scrollWhileMoving([this, flickable] { return shown(flickable); },
                      [this, objectName] { return shown(objectName); },
                      objectName + QStringLiteral(" in ") + flickable);
}

void KitScene::scrollTo(QQuickItem *item) const
{
    ASSERT_NE(item, nullptr);
    const QPointer<QQuickItem> target(item);
    const auto holder = [target]() -> QQuickItem * {
        for (QQuickItem *up = target ? target->parentItem() : nullptr; up; up = up->parentItem()) {
            if (up->inherits("QQuickFlickable"))
                return up;
        }
        return nullptr;
    };
    if (!holder())
        return;
    scrollWhileMoving(
        holder, [target] { return target.data(); }, item->objectName());
}

void KitScene::scrollWhileMoving(const std::function<QQuickItem *()> &flickable,
                                 const std::function<QQuickItem *()> &target,
                                 const QString &what) const
{
    // Where the item lies is read once the layout has settled: a row that has just shown is
    // placed by its column at the next polish, and the page may grow or move after a scroll.
    // So the scroll is set again until the item stays where the last one put it.
    const bool settled = TestWait::until([&] {
        QQuickTest::qWaitForPolish(m_window, TestWait::budgetMs());
        QQuickItem *scroll = flickable();
        const QQuickItem *item = target();
        if (!scroll || !item)
            return false;
        const auto *content = scroll->property("contentItem").value<QQuickItem *>();
        const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
        const qreal bottom =
            std::max(0.0, scroll->property("contentHeight").toReal() - scroll->height());
        const qreal wanted = std::clamp(y - 100, 0.0, bottom);
        if (std::abs(scroll->property("contentY").toReal() - wanted) < 0.5)
            return true;
        scroll->setProperty("contentY", wanted);
        return false;
    });
    EXPECT_TRUE(settled) << what.toStdString() << " kept moving or went away";
}

void KitScene::dismissToast()
{
    if (auto *toast = AppSnackbar::instance().current())
        toast->dismiss(false);
}
