#pragma once

#include "platform/testing/qml_test_engine.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <functional>
#include <memory>

// While one of these lives, the scenes made run with animations off, as for a user who asked
// the system for reduced motion: what a test checks and where it clicks never depend on how far
// a slide or a fade has got on a busy machine.
class AnimationsOff
{
public:
    AnimationsOff();
    ~AnimationsOff();
    AnimationsOff(const AnimationsOff &) = delete;
    AnimationsOff &operator=(const AnimationsOff &) = delete;
};

// One QML scene of the UI kit in a shown offscreen window: `import QtQuick` and `import app`
// are put in front of the body, which is placed inside a Window of the given size.
class KitScene
{
public:
    explicit KitScene(const QString &windowBody, int width = 480, int height = 360);

    QQuickWindow *window() const { return m_window; }
    QmlTestEngine &qml() { return *m_qml; }
    // The first item with that objectName in the window's item tree (views made by a Repeater
    // or Loader included), or null.
    QQuickItem *find(const QString &objectName) const;
    // Every such item.
    QList<QQuickItem *> findAll(const QString &objectName) const;
    // The visible item of that name drawn over the others (the last in tree order), or null.
    QQuickItem *shown(const QString &objectName) const;
    // The item that draws topmost at the scene point, popups included: of the visible items
    // with content there, the one painted last. Null when none is.
    QQuickItem *drawnAt(QPointF scenePoint) const;
    // The "text" of the shown item of that name; empty when none shows.
    QString text(const QString &objectName) const;
    // Wait, within the tests' one budget, until such an item shows, until none shows, or until
    // the shown one's text reads `wanted`.
    bool waitShown(const QString &objectName) const;
    bool waitGone(const QString &objectName) const;
    bool waitText(const QString &objectName, const QString &wanted) const;
    // Warnings and errors seen since the scene was made, one per line.
    QString warnings() const;
    // Those of them that come from QML, one per line: the REST client's log of the failures a
    // test provokes left out.
    QString qmlWarnings() const;
    // Clicks the centre of an item. A centre that a clipping ancestor (a scrolled list or
    // flickable, a panel still sliding open) hides for the whole wait budget fails the test
    // instead: the click would reach what is drawn there. So does an item destroyed meanwhile.
    void click(QQuickItem *item) const;

    // Driving the whole client like a user. Waits for the item, dismisses a toast that would
    // take the click, clicks its centre. The item is looked up again until the click: a list
    // that rebuilds its rows meanwhile replaces it by an equal one.
    void click(const QString &objectName) const;
    // Replaces a field's text by typing.
    void typeInto(const QString &objectName, const QString &value) const;
    // Scrolls the flickable so that the item shows near its top once the layout has settled
    // (a row that has just shown is placed at the next polish); scrolls again while it moves.
    void scrollTo(const QString &flickable, const QString &objectName) const;
    // The same for an item in the nearest flickable that holds it; an item that no flickable
    // holds stays where it is.
    void scrollTo(QQuickItem *item) const;
    // Pulls the list of that name down from its top at a finger's pace and lets go: the gesture
    // that reloads it. Call it once the list has stopped loading: rows that arrive mid-drag
    // move the list back to its top, and the pull would end short of a reload.
    void pullDown(const QString &flickable) const;
    // Takes the app's toast off the screen at once, so that it neither takes a click nor passes
    // for the next step's toast.
    static void dismissToast();

private:
    // Clicks the centre of what `target` names once the layout has settled and no clipping
    // ancestor hides it; `what` names it in a failure.
    void clickWhenInView(const std::function<QQuickItem *()> &target, const QString &what) const;
    // Scrolls what `flickable` gives until what `target` gives stays near its top.
    void scrollWhileMoving(const std::function<QQuickItem *()> &flickable,
                           const std::function<QQuickItem *()> &target, const QString &what) const;

    std::unique_ptr<QmlTestEngine> m_qml;
    QQuickWindow *m_window = nullptr;
};
