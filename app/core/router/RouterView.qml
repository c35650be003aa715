import QtQuick
import QtQuick.Controls
import app.core

// The page stack that Router drives. A page enters with its route's transition; the page
// underneath stays in place. Closing a pushed page plays its entrance backwards.
StackView {
    id: view

    // The entrance being played (PageTransition kind names) and its length in ms.
    property string enterKind: "none"
    property int enterDuration: 0
    property var openPages: []
    property var pending: []
    // The key of the router page on top once applied (Router.pages()), 0 before the first.
    readonly property int currentKey: openPages.length > 0 ? openPages[openPages.length - 1].key : 0

    readonly property real fromX: enterKind === "slideFromRight" ? width : enterKind === "slideFromLeft" ? -width : 0
    readonly property real fromY: enterKind === "fadeSlideUp" ? height * 0.06 : 0

    function operationFor(page) {
        return Theme.reducedMotion || page.transition === "none" || page.duration <= 0 ? StackView.Immediate : StackView.PushTransition;
    }

    function apply(operation, page) {
        if (operation === "pop") {
            const closing = openPages[openPages.length - 1];
            openPages = openPages.slice(0, -1);
            enterKind = closing ? closing.transition : "none";
            enterDuration = closing ? closing.duration : 0;
            view.pop(closing ? operationFor(closing) : StackView.Immediate);
            return;
        }
        if (operation === "update" && view.depth > 0) {
            openPages = [page];
            if (view.depth > 1)
                view.pop(view.get(0), StackView.Immediate);
            const kept = view.get(0);
            for (const name in page.properties)
                kept[name] = page.properties[name];
            return;
        }
        enterKind = page.transition;
        enterDuration = page.duration;
        let item = null;
        if (operation === "push") {
            openPages = openPages.concat([page]);
            item = view.push(page.url, page.properties, operationFor(page));
        } else {
            openPages = [page];
            item = view.replace(null, page.url, page.properties, operationFor(page));
        }
        if (!item)
            console.warn("[RouterView] could not open", Router.loggableLocation(page.location));
    }

    // Navigations are applied one after another outside the caller's stack, so a page may
    // navigate while it is being created.
    function flush() {
        const queue = pending;
        pending = [];
        for (const step of queue)
            apply(step.operation, step.page);
    }

    function enqueue(operation, page) {
        pending = pending.concat([{
                    "operation": operation,
                    "page": page
                }]);
        // Qt 6.4's type description lists Qt.callLater as a plain value, not a method.
        // Qt 6.4's types give Qt.callLater as a property, not a method: type check off.
        Qt.callLater(flush); // qmllint disable type
    }

    objectName: "routerView"

    pushEnter: Transition {
        ParallelAnimation {
            NumberAnimation {
                property: "x"
                from: view.fromX
                to: 0
                duration: view.enterDuration
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                property: "y"
                from: view.fromY
                to: 0
                duration: view.enterDuration
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: view.enterDuration
                easing.type: Easing.OutQuad
            }
        }
    }
    // The page underneath stays visible, unmoved, while the new one enters.
    pushExit: Transition {
        PauseAnimation {
            duration: view.enterDuration
        }
    }
    replaceEnter: pushEnter
    replaceExit: pushExit
    popEnter: Transition {
    }
    popExit: Transition {
        ParallelAnimation {
            NumberAnimation {
                property: "x"
                to: view.fromX
                duration: view.enterDuration
                easing.type: Easing.InCubic
            }
            NumberAnimation {
                property: "y"
                to: view.fromY
                duration: view.enterDuration
                easing.type: Easing.InCubic
            }
            NumberAnimation {
                property: "opacity"
                to: 0
                duration: view.enterDuration
                easing.type: Easing.InQuad
            }
        }
    }

    Component.onCompleted: {
        for (const page of Router.pages())
            enqueue(openPages.length === 0 && pending.length === 0 ? "replace" : "push", page);
    }

    Connections {
        function onNavigated(operation, page) {
            view.enqueue(operation, page);
        }

        target: Router
    }
}
